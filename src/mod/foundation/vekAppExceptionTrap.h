#pragma once
// Traps floating-point exceptions and names them. While a trap exists, an invalid
// operation, a division by zero or an overflow raises the floating-point signal instead of
// giving infinity or NaN quietly; the trap records the kind, reports it on standard error and
// the program goes on with the operation's default result. Denormal operands, underflow and
// inexact results stay quiet unless their masks are cleared. One trap is in force at a time:
// the newest; destroying it puts back what was in force before it.

#include "vekString.h"

#include <cstdint>

// An error record of the mathematical library.
struct vekMathError
{
    int type = 0;              // 1 domain ... 6 partial loss of significance
    const char* name = "";     // the function that failed
    double arg1 = 0.0;
    double arg2 = 0.0;
    double retval = 0.0;       // the result the library proposes
};

class vekAppExceptionTrap
{
public:
    // Exception kinds.
    enum Kind : int32_t
    {
        KIND_INVALID = 0,
        KIND_DENORMAL = 1,
        KIND_ZERO_DIVIDE = 2,
        KIND_OVERFLOW = 3,
        KIND_UNDERFLOW = 4,
        KIND_INEXACT = 5,
        KIND_SQRT_NEGATIVE = 6,
        KIND_ALL = 7
    };

    // Becomes the trap in force and masks denormal, underflow and inexact only.
    vekAppExceptionTrap();
    vekAppExceptionTrap(const vekAppExceptionTrap&) = delete;
    vekAppExceptionTrap& operator=(const vekAppExceptionTrap&) = delete;

    // With flag 0: clears the exception flags and writes "VEK Floating point exception
    // trapped: <name>" with the masks and the flags before clearing to standard error. Any
    // other flag does nothing. Runs on every trapped exception.
    virtual void Report(int flag);
    // With flag 0 the name of the last trapped kind; "Unknown exception" for any other flag
    // or a kind without a name.
    virtual vekString GetExceptionText(int flag);
    // Writes "MathErr ..." with the error's name, the function, its arguments and the
    // proposed result to standard error; answers 1: the error counts as handled.
    virtual int OnMathError(const vekMathError& record);
    // Puts back the signal handling and the masks in force before this trap.
    virtual ~vekAppExceptionTrap();

    // Masks the kind's exception, keeping the other masks; a kind without a mask bit
    // changes nothing.
    void IgnoreException(int kind);
    // The kind of the last trapped exception; -1 before the first.
    int32_t GetLastKind() const { return m_lastKind; }

    // The kind's mask bit of platform::FloatingPoint (KIND_INVALID Invalid, KIND_DENORMAL
    // Denormal, and so on; KIND_ALL AllExceptions); 0 for any other kind.
    static uint32_t GetExceptionMask(int kind);
    // The trap in force, or null.
    static vekAppExceptionTrap* GetCurrent() { return s_current; }
    // The mathematical library's error hook: passes the record to the trap in force; 0 (not
    // handled) when there is none.
    static int MathErrorHook(vekMathError* record);

private:
    static vekAppExceptionTrap* s_current;

    // What this trap replaced: the masks and the trap in force before it.
    uint32_t m_previousMasks = 0;
    vekAppExceptionTrap* m_previousTrap = nullptr;
    volatile int32_t m_lastKind = -1;   // set by the signal handler

    // The platform's trap signal handler.
    static void OnTrap(uint32_t exception);
};
