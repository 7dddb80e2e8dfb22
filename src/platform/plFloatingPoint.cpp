/*
 * Reads, masks and clears the calling thread's floating-point exceptions and lets a program go on
 * after one has trapped. On x86-64 the SSE and x87 units keep separate flags and masks; Load and
 * Store move both, and two converters translate between the processor's bit order and the public
 * one. A trap enters OnTrap, which calls the handler and has the operation rerun masked, then
 * OnStep, which restores the masks one instruction later; thread-local variables link the two. On
 * other processors the flags can be read and cleared, but masks do not change.
 */
#include "plFloatingPoint.h"

#include <cfenv>
#include <csignal>
#include <ucontext.h>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace platform {

namespace {

FloatingPoint::TrapHandler g_handler = nullptr;
// True while both signal actions are ours. Without it a second InstallTrap would record OnTrap and
// OnStep as the previous actions, and PassOn would call them again without end.
bool g_installed = false;
struct sigaction g_previousTrap;
struct sigaction g_previousStep;

// Hands a signal that is not ours to the handling that was there before.
void PassOn(int signal, siginfo_t* info, void* context, const struct sigaction& previous)
{
    if ((previous.sa_flags & SA_SIGINFO) != 0) {
        if (previous.sa_sigaction != nullptr)
            previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    // Positive codes come from the kernel for a real fault, zero and negative ones from kill,
    // raise and the like. Only a sent signal may be ignored: returning from a real fault would run
    // the same instruction into it again.
    const bool sent = info == nullptr || info->si_code <= 0;
    if (sent && previous.sa_handler == SIG_IGN)
        return;
    // The default action, as without us: a fault comes back when its instruction runs
    // again, a sent signal is sent again.
    struct sigaction standard{};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    if (sent)
        raise(signal);
}

#if defined(__x86_64__)

// The processor's exception bits (invalid, denormal, zero divide, overflow, underflow,
// precision: bits 0 to 5 of the flags and masks) and ours.
const uint32_t kLayout[6] = {FloatingPoint::Invalid, FloatingPoint::Denormal, FloatingPoint::ZeroDivide,
                             FloatingPoint::Overflow, FloatingPoint::Underflow, FloatingPoint::Inexact};
constexpr uint32_t kMaskShift = 7;   // MXCSR masks sit above its flags
constexpr uint32_t kSix = 0x3F;
constexpr unsigned long long kTrapFlag = 0x100;

// Bit i selects kLayout[i]: 0x21 has bits 0 and 5 and gives Invalid | Inexact, 0x11. MXCSR masks
// must be shifted down first.
uint32_t FromHardware(uint32_t bits)
{
    uint32_t result = 0;
    for (int i = 0; i < 6; ++i) {
        if ((bits & (1u << i)) != 0)
            result |= kLayout[i];
    }
    return result;
}

uint32_t ToHardware(uint32_t bits)
{
    uint32_t result = 0;
    for (int i = 0; i < 6; ++i) {
        if ((bits & kLayout[i]) != 0)
            result |= 1u << i;
    }
    return result;
}

// The interrupted code's state while the trap handler runs on this thread.
thread_local ucontext_t* t_context = nullptr;
// Between a trap and the single step after it: the masks to put back.
thread_local bool t_stepping = false;
// Kept at their MXCSR position, bits 7 to 12, and the x87 masks at bits 0 to 5, so OnStep can OR
// each back without a shift.
thread_local uint32_t t_savedMxcsrMasks = 0;
thread_local uint16_t t_savedControlMasks = 0;

struct State
{
    uint32_t mxcsr;
    uint16_t control;   // x87 control word
    uint16_t status;    // x87 status word
};

// While the trap handler runs, the live registers are the handler's own. The interrupted code's
// values lie in the saved context, which the kernel loads again on return, so they are taken from
// there.
State Load()
{
    if (t_context != nullptr && t_context->uc_mcontext.fpregs != nullptr) {
        const auto* fp = t_context->uc_mcontext.fpregs;
        return State{fp->mxcsr, fp->cwd, fp->swd};
    }
    State state{};
    state.mxcsr = _mm_getcsr();
    __asm__ volatile("fnstcw %0" : "=m"(state.control));
    __asm__ volatile("fnstsw %0" : "=m"(state.status));
    return state;
}

void Store(const State& state, bool clearX87Status)
{
    if (t_context != nullptr && t_context->uc_mcontext.fpregs != nullptr) {
        auto* fp = t_context->uc_mcontext.fpregs;
        fp->mxcsr = state.mxcsr;
        fp->cwd = state.control;
        // Clears the exception flags, stack fault, error summary and busy bit. Bits 8 to 14, the
        // condition codes and stack top, must survive for the interrupted code.
        if (clearX87Status)
            fp->swd &= static_cast<uint16_t>(~0x80FFu);
        return;
    }
    // The flags go before the new control word is loaded: one still set when its mask is lifted
    // would trap at a later x87 instruction.
    if (clearX87Status)
        __asm__ volatile("fnclex");
    _mm_setcsr(state.mxcsr);
    uint16_t control = state.control;
    __asm__ volatile("fldcw %0" : : "m"(control));
}

// The exception that trapped: the unmasked ones whose flags are set, the first by rank.
uint32_t TrappedException(const ucontext_t* uc, int code)
{
    const auto* fp = uc->uc_mcontext.fpregs;
    // MXCSR is tried first, the x87 words only when it has nothing pending, the signal code last.
    // With overflow and precision both flagged (0x28) and unmasked, the loop meets bit 3 first and
    // answers Overflow.
    uint32_t pending = (fp->mxcsr & kSix) & ~((fp->mxcsr >> kMaskShift) & kSix);
    if (pending == 0)
        pending = (fp->swd & kSix) & ~(fp->cwd & kSix);
    for (int i = 0; i < 6; ++i) {
        if ((pending & (1u << i)) != 0)
            return kLayout[i];
    }
    switch (code) {
    case FPE_FLTINV:
        return FloatingPoint::Invalid;
    case FPE_FLTDIV:
        return FloatingPoint::ZeroDivide;
    case FPE_FLTOVF:
        return FloatingPoint::Overflow;
    case FPE_FLTUND:
        return FloatingPoint::Underflow;
    case FPE_FLTRES:
        return FloatingPoint::Inexact;
    default:
        return 0;
    }
}

// SIGFPE also reports integer faults such as FPE_INTDIV; those fail this test, and OnTrap passes
// them on.
bool IsFloatingCode(int code)
{
    return code == FPE_FLTDIV || code == FPE_FLTOVF || code == FPE_FLTUND || code == FPE_FLTRES ||
           code == FPE_FLTINV || code == FPE_FLTSUB;
}

void OnTrap(int signal, siginfo_t* info, void* context)
{
    auto* uc = static_cast<ucontext_t*>(context);
    FloatingPoint::TrapHandler handler = g_handler;
    if (info == nullptr || !IsFloatingCode(info->si_code) || uc == nullptr || uc->uc_mcontext.fpregs == nullptr ||
        t_stepping || handler == nullptr) {
        PassOn(signal, info, context, g_previousTrap);
        return;
    }
    const uint32_t exception = TrappedException(uc, info->si_code);
    t_context = uc;
    handler(exception);
    t_context = nullptr;

    // The operation runs again with every exception masked, so it completes with its
    // default result; the single-step trap after it puts the masks back.
    auto* fp = uc->uc_mcontext.fpregs;
    // Saved after the handler has run, so that masks it changed through SetMasks are the ones
    // OnStep puts back.
    t_savedMxcsrMasks = fp->mxcsr & (kSix << kMaskShift);
    t_savedControlMasks = static_cast<uint16_t>(fp->cwd & kSix);
    fp->mxcsr = (fp->mxcsr | (kSix << kMaskShift)) & ~kSix;
    fp->cwd = static_cast<uint16_t>(fp->cwd | kSix);
    fp->swd &= static_cast<uint16_t>(~0x80FFu);
    uc->uc_mcontext.gregs[REG_EFL] |= kTrapFlag;
    t_stepping = true;
}

void OnStep(int signal, siginfo_t* info, void* context)
{
    auto* uc = static_cast<ucontext_t*>(context);
    if (!t_stepping || uc == nullptr || uc->uc_mcontext.fpregs == nullptr) {
        PassOn(signal, info, context, g_previousStep);
        return;
    }
    t_stepping = false;
    auto* fp = uc->uc_mcontext.fpregs;
    // Flags raised by the masked rerun are dropped here; left set, TrappedException could take
    // them for the cause of a later trap.
    fp->mxcsr = (fp->mxcsr & ~((kSix << kMaskShift) | kSix)) | t_savedMxcsrMasks;
    fp->cwd = static_cast<uint16_t>((fp->cwd & ~kSix) | t_savedControlMasks);
    fp->swd &= static_cast<uint16_t>(~0x80FFu);
    uc->uc_mcontext.gregs[REG_EFL] &= ~kTrapFlag;
}

#endif

} // namespace

#if defined(__x86_64__)

bool FloatingPoint::CanTrap()
{
    return true;
}

uint32_t FloatingPoint::GetMasks()
{
    return FromHardware((Load().mxcsr >> kMaskShift) & kSix);
}

uint32_t FloatingPoint::SetMasks(uint32_t masks, uint32_t which)
{
    State state = Load();
    const uint32_t before = FromHardware((state.mxcsr >> kMaskShift) & kSix);
    // Bits outside `which` keep their state. From all masked and no flags, SetMasks(0, ZeroDivide)
    // gives after = 0x3B and unmasked = 0x04, and MXCSR goes from 0x1F80 to 0x1D80.
    const uint32_t after = ToHardware((before & ~which) | (masks & which));
    // Old flags of an exception that traps from now on would be taken for new ones.
    const uint32_t unmasked = ToHardware(before) & ~after;
    state.mxcsr = (state.mxcsr & ~(kSix << kMaskShift) & ~unmasked) | (after << kMaskShift);
    state.control = static_cast<uint16_t>((state.control & ~kSix) | after);
    // Store clears the x87 flags as a whole, so unmasking one exception drops the others of that
    // unit too.
    Store(state, unmasked != 0);
    return before;
}

uint32_t FloatingPoint::GetStatus()
{
    const State state = Load();
    return FromHardware((state.mxcsr | state.status) & kSix);
}

uint32_t FloatingPoint::ClearStatus()
{
    State state = Load();
    const uint32_t before = FromHardware((state.mxcsr | state.status) & kSix);
    state.mxcsr &= ~kSix;
    Store(state, true);
    return before;
}

bool FloatingPoint::InstallTrap(TrapHandler handler)
{
    // Set before the signals are taken, so that a trap right afterwards finds it. When already
    // installed, this is all that changes.
    g_handler = handler;
    if (g_installed)
        return true;
    struct sigaction trap{};
    trap.sa_sigaction = OnTrap;
    trap.sa_flags = SA_SIGINFO;
    sigemptyset(&trap.sa_mask);
    struct sigaction step = trap;
    step.sa_sigaction = OnStep;
    if (sigaction(SIGFPE, &trap, &g_previousTrap) != 0)
        return false;
    if (sigaction(SIGTRAP, &step, &g_previousStep) != 0) {
        // Both signals or neither: without OnStep the masks would not come back after a trap.
        sigaction(SIGFPE, &g_previousTrap, nullptr);
        return false;
    }
    g_installed = true;
    return true;
}

void FloatingPoint::UninstallTrap()
{
    if (!g_installed)
        return;
    sigaction(SIGFPE, &g_previousTrap, nullptr);
    sigaction(SIGTRAP, &g_previousStep, nullptr);
    g_installed = false;
    g_handler = nullptr;
}

#else

// Without a way to go on after a trap every exception stays masked.

namespace {

// The standard flags have no name for a denormal operand, so Denormal is not reported here.
uint32_t FromFenv(int flags)
{
    uint32_t result = 0;
    if (flags & FE_INVALID)
        result |= FloatingPoint::Invalid;
    if (flags & FE_DIVBYZERO)
        result |= FloatingPoint::ZeroDivide;
    if (flags & FE_OVERFLOW)
        result |= FloatingPoint::Overflow;
    if (flags & FE_UNDERFLOW)
        result |= FloatingPoint::Underflow;
    if (flags & FE_INEXACT)
        result |= FloatingPoint::Inexact;
    return result;
}

} // namespace

bool FloatingPoint::CanTrap()
{
    return false;
}

uint32_t FloatingPoint::GetMasks()
{
    return AllExceptions;
}

uint32_t FloatingPoint::SetMasks(uint32_t, uint32_t)
{
    return AllExceptions;
}

uint32_t FloatingPoint::GetStatus()
{
    return FromFenv(std::fetestexcept(FE_ALL_EXCEPT));
}

uint32_t FloatingPoint::ClearStatus()
{
    const uint32_t before = GetStatus();
    std::feclearexcept(FE_ALL_EXCEPT);
    return before;
}

bool FloatingPoint::InstallTrap(TrapHandler handler)
{
    (void)PassOn;
    g_handler = handler;
    g_installed = false;
    return false;
}

void FloatingPoint::UninstallTrap()
{
    g_handler = nullptr;
}

#endif

} // namespace platform
