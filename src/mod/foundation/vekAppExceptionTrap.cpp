/*
 * Turns floating-point traps and maths-library errors into lines on standard error. Constructing a
 * trap saves the current masks and the trap in force, then makes itself current; destruction
 * restores them. The static entry points OnTrap and MathErrorHook receive no object, so they reach
 * the instance through the shared s_current and do nothing when it is null. The kind OnTrap
 * records in m_lastKind is what GetExceptionText later turns into a name for Report.
 */
#include "vekAppExceptionTrap.h"

#include "plFloatingPoint.h"

#include <cstdio>

using platform::FloatingPoint;

vekAppExceptionTrap* vekAppExceptionTrap::s_current = nullptr;

namespace
{

// Denormal, underflow and inexact masked; invalid operation, zero divide and overflow trap.
constexpr uint32_t kTrapMasks = FloatingPoint::Denormal | FloatingPoint::Underflow | FloatingPoint::Inexact;

struct KindRow
{
    uint32_t mask;
    const char* name; // null: the kind has no name of its own
};

// Rows stand in the order of the Kind values, because a kind is used directly as the row index. A
// mask of 0 means the kind has no exception bit to mask or to match.
const KindRow kKinds[] = {
    {FloatingPoint::Invalid, "Invalid operation"},
    {FloatingPoint::Denormal, "Denormal operation (number very small)"},
    {FloatingPoint::ZeroDivide, "Divide by zero"},
    {FloatingPoint::Overflow, "Overflow"},
    {FloatingPoint::Underflow, "Underflow"},
    {FloatingPoint::Inexact, nullptr},
    {0, "Square root of -ve"},
    {FloatingPoint::AllExceptions, nullptr},
};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];

const char* const kUnknown = "Unknown exception";

const char* MathErrorName(int type)
{
    static const char* const names[] = {"Domain", "Argument singularity", "Overflow", "Underflow",
                                        "Total loss of significance", "Partial loss of significance"};
    // Types count from 1 and the array from 0, so type 3 reads names[2], "Overflow".
    return type >= 1 && type <= 6 ? names[type - 1] : "Unknown";
}

} // namespace

vekAppExceptionTrap::vekAppExceptionTrap()
    : m_previousMasks(FloatingPoint::GetMasks())
    , m_previousTrap(s_current)
{
    // The initialisers above have already saved the old masks and the old trap, so both can be
    // replaced from here on.
    s_current = this;
    // Without a handler that lets the program go on, nothing may trap.
    if (FloatingPoint::InstallTrap(&vekAppExceptionTrap::OnTrap))
        FloatingPoint::SetMasks(kTrapMasks, FloatingPoint::AllExceptions);
}

vekAppExceptionTrap::~vekAppExceptionTrap()
{
    // The exceptions this trap unmasked must not end the program once it is gone.
    FloatingPoint::SetMasks(m_previousMasks, FloatingPoint::AllExceptions);
    if (s_current == this)
        s_current = m_previousTrap;
    // Nested traps share one handler, so it is removed only when no outer trap is left in force.
    if (s_current == nullptr)
        FloatingPoint::UninstallTrap();
}

void vekAppExceptionTrap::Report(int flag)
{
    if (flag != 0)
        return;
    const uint32_t status = FloatingPoint::ClearStatus();
    const uint32_t control = FloatingPoint::GetMasks();
    vekString text;
    text.Format("VEK Floating point exception trapped: %s\n_control87 = 0x%08x _status87 = 0x%08x",
                GetExceptionText(0).GetString(), control, status);
    std::fprintf(stderr, "%s\n", text.GetString());
}

vekString vekAppExceptionTrap::GetExceptionText(int flag)
{
    // The range test also covers the initial -1, when nothing has been trapped yet.
    if (flag == 0 && m_lastKind >= 0 && m_lastKind < kKindCount && kKinds[m_lastKind].name != nullptr)
        return vekString(kKinds[m_lastKind].name);
    return vekString(kUnknown);
}

int vekAppExceptionTrap::OnMathError(const vekMathError& record)
{
    vekString text;
    text.Format("MathErr \"%s\" in %s(%f,%f) result = %f", MathErrorName(record.type),
                record.name != nullptr ? record.name : "", record.arg1, record.arg2, record.retval);
    std::fprintf(stderr, "%s\n", text.GetString());
    return 1;
}

void vekAppExceptionTrap::IgnoreException(int kind)
{
    const uint32_t mask = GetExceptionMask(kind);
    // The first argument gives the new mask bits and the second selects which bits change, so the
    // other masks stay.
    if (mask != 0)
        FloatingPoint::SetMasks(mask, mask);
}

uint32_t vekAppExceptionTrap::GetExceptionMask(int kind)
{
    return kind >= 0 && kind < kKindCount ? kKinds[kind].mask : 0;
}

int vekAppExceptionTrap::MathErrorHook(vekMathError* record)
{
    if (s_current == nullptr || record == nullptr)
        return 0;
    return s_current->OnMathError(*record);
}

void vekAppExceptionTrap::OnTrap(uint32_t exception)
{
    vekAppExceptionTrap* trap = s_current;
    if (trap == nullptr)
        return;
    // Exceptions the table does not name leave the last kind as it was.
    for (int kind = KIND_INVALID; kind <= KIND_INEXACT; ++kind)
    {
        // The match is on the whole value, so several bits set at once match no row.
        if (exception != 0 && kKinds[kind].mask == exception)
            trap->m_lastKind = kind;
    }
    trap->Report(0);
    // Report is virtual and an override may leave the flags set, so they are cleared here as well.
    FloatingPoint::ClearStatus();
}
