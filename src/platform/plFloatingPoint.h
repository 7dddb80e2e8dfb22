#pragma once
// Floating-point exceptions of the calling thread: which ones are masked (quiet, giving
// their default result) and which trap, the flags of those that happened, and a handler
// for the trap signal after which the program goes on.
//
// Masks and flags share one layout of bits (Bits): Inexact, Underflow, Overflow, ZeroDivide,
// Invalid (invalid operation) and Denormal (denormal operand).

#include <cstdint>

namespace platform {

class FloatingPoint
{
public:
    enum Bits : uint32_t
    {
        Inexact = 0x1,
        Underflow = 0x2,
        Overflow = 0x4,
        ZeroDivide = 0x8,
        Invalid = 0x10,
        Denormal = 0x80000,
        AllExceptions = 0x8001F
    };

    // Runs on the thread whose operation trapped, with the exception's bit (0 when the
    // system did not say which); the operation then completes with its default result and
    // the masks are as the handler left them for the code that follows.
    using TrapHandler = void (*)(uint32_t exception);

    // False where the processor cannot trap, or the program could not go on after a trap:
    // clearing masks then has no effect.
    static bool CanTrap();

    // The masks in force. Inside the trap handler: those of the interrupted code.
    static uint32_t GetMasks();
    // Sets the masks of the bits in `which` to their state in `masks`; answers the masks
    // before. An exception that is unmasked here loses its flag, so that only a new one
    // traps. Inside the trap handler it acts on the interrupted code.
    static uint32_t SetMasks(uint32_t masks, uint32_t which);
    // The flags of the exceptions that happened since they were last cleared.
    static uint32_t GetStatus();
    // Clears the flags; answers them as they were.
    static uint32_t ClearStatus();

    // Takes the trap signal (SIGFPE) for floating-point exceptions; other arithmetic faults
    // (integer division by zero) go on to the handling that was there before. A handler
    // installed earlier is replaced. False when the signal could not be taken.
    static bool InstallTrap(TrapHandler handler);
    // Puts back the signal handling that was there before InstallTrap.
    static void UninstallTrap();
};

} // namespace platform
