// The floating-point trap: its table of kinds and mask bits, trapping of invalid operations,
// division by zero and overflow with the program going on, quiet exceptions, and one
// exception switched off and on again.

#include "vekAppExceptionTrap.h"
#include "vekUTest.h"

#include "plFloatingPoint.h"

#include <cmath>
#include <cstdint>

using platform::FloatingPoint;

namespace
{

// Counts the exceptions it traps.
class CountingTrap : public vekAppExceptionTrap
{
public:
    // Volatile makes the checks read the counter from memory again, because Report changes it in
    // the middle of an arithmetic operation, where the compiler sees no call.
    volatile int m_reports = 0; // counted in the signal handler

    // Counts first and then passes the flag on to the base class, so the tests can check the
    // number of reports together with what GetLastKind and GetExceptionText answer.
    void Report(int flag) override
    {
        m_reports = m_reports + 1;
        vekAppExceptionTrap::Report(flag);
    }
};

// Kept out of the optimiser's reach, so every operation runs when the test says.
volatile double g_zero = 0.0;
volatile double g_one = 1.0;
// The largest double is about 1.8e308, so ten times this value no longer fits.
volatile double g_huge = 1e308;
// Divided by 1e100 this would be 1e-408, far below the smallest denormal double of about 4.9e-324.
volatile double g_tiny = 1e-308;
// 1/3 has no finite binary form, so dividing by this value has to round.
volatile double g_three = 3.0;
// Being volatile, it forces the store to happen, which keeps the operation in the program and lets
// the tests look at the value it left behind.
volatile double g_result = 0.0;

// A non-zero number over zero raises zero divide and gives infinity by default, unlike 0/0 in
// Invalid, which is a different kind and gives NaN.
void Divide()
{
    g_result = g_one / g_zero;
}

void Overflow()
{
    g_result = g_huge * 10.0;
}

void Invalid()
{
    g_result = g_zero / g_zero;
}

void Underflow()
{
    g_result = g_tiny / 1e100;
}

void Inexact()
{
    g_result = g_one / g_three;
}

} // namespace

// Provokes floating-point exceptions on purpose and checks what a trap reports, what value the
// operation leaves and which mask bits are set. A set mask bit keeps its kind quiet; a cleared one
// lets the trap in force report it. The tests share the processor's masks and status flags as well
// as the g_ variables, so each of them builds its trap as a local object and relies on its end to
// put the earlier masks back. Run compares the masks before and after to prove that this worked.
class vekAppExceptionIgnoreUTest : public vekUTest
{
public:
    bool Run() override
    {
        // These two raise no floating-point exception, so they run even on a processor that cannot
        // trap.
        TestMaskTable();
        TestTexts();
        if (!FloatingPoint::CanTrap())
        {
            AddNote("This processor cannot trap floating-point exceptions: trapping not tested");
            return HasPassed();
        }
        // Taken while no trap is alive, since the one in TestTexts ended with that method; check
        // 60 compares against it.
        const uint32_t masksBefore = FloatingPoint::GetMasks();
        TestTrapping();
        TestIgnoreAndRestore();
        TestInexactKind();
        TestNestedTraps();
        Assert(60, FloatingPoint::GetMasks() == masksBefore,
               "The masks in force before the traps should be back once they are gone");
        // Starts the last division from clear flags. No trap exists here, so a report or a stopped
        // program would mean that a mask was left open.
        FloatingPoint::ClearStatus();
        Divide();
        Assert(61, std::isinf(g_result), "Without a trap a division by zero should give infinity quietly");
        return HasPassed();
    }

private:
    // Kind 7 stands for the other bits together: 0x10 + 0x8 + 0x4 + 0x2 + 0x1 is 0x1F, and with
    // 0x80000 that makes 0x8001F. Kinds 6, 8 and -1 expect 0, so a caller who passes them on as a
    // mask changes nothing.
    void TestMaskTable()
    {
        static const struct
        {
            int kind;
            uint32_t mask;
        } rows[] = {
            {0, 0x10}, {1, 0x80000}, {2, 0x8}, {3, 0x4}, {4, 0x2}, {5, 0x1}, {6, 0}, {7, 0x8001F}, {8, 0}, {-1, 0},
        };
        for (const auto& row : rows)
        {
            vekString message;
            message.Format("GetExceptionMask(%d) should be 0x%x", row.kind, row.mask);
            Assert(1, vekAppExceptionTrap::GetExceptionMask(row.kind) == row.mask, message);
        }
    }

    void TestTexts()
    {
        vekAppExceptionTrap trap;
        Assert(5, trap.GetLastKind() == -1 && SameText(trap.GetExceptionText(0), "Unknown exception"),
               "A trap that has trapped nothing should name no exception");
        AssertText(6, trap.GetExceptionText(1), "Unknown exception", "Any flag but 0 should give \"Unknown exception\"");
        Assert(7, vekAppExceptionTrap::GetCurrent() == &trap, "A new trap should be the trap in force");
        vekMathError error;
        error.type = 1;
        error.name = "log";
        error.arg1 = -1.0;
        // The same error goes in twice, once through the object and once through the static hook,
        // which is handed no trap.
        Assert(8, trap.OnMathError(error) == 1 && vekAppExceptionTrap::MathErrorHook(&error) == 1,
               "A mathematical-library error should count as handled while a trap exists");
        error.type = 42;
        Assert(9, trap.OnMathError(error) == 1, "An error of an unknown type should count as handled too");
    }

    void TestTrapping()
    {
        {
            CountingTrap trap;
            // 0x80003 is 0x80000 + 0x2 + 0x1. The bits 0x10, 0x8 and 0x4 stay clear, so invalid
            // operation, zero divide and overflow are the kinds that trap.
            Assert(10, FloatingPoint::GetMasks() == 0x80003,
                   "The trap should mask denormal, underflow and inexact only (0x80003)");

            Divide();
            Assert(11, trap.m_reports == 1 && trap.GetLastKind() == vekAppExceptionTrap::KIND_ZERO_DIVIDE,
                   "A division by zero should be trapped as kind 2");
            AssertText(12, trap.GetExceptionText(0), "Divide by zero", "Kind 2 should be named \"Divide by zero\"");
            Assert(13, std::isinf(g_result) && g_result > 0,
                   "After the trap the division should complete with its default result, +infinity");
            Assert(14, FloatingPoint::GetStatus() == 0, "The exception flags should be clear after a trapped exception");
            Assert(15, FloatingPoint::GetMasks() == 0x80003, "The masks should be as before the trapped exception");

            // Repeating the same operation shows that handling the first exception left trapping
            // switched on.
            Divide();
            Assert(16, trap.m_reports == 2, "A second division by zero should be trapped again");

            // An overflowing result is inexact as well, but that kind is masked, so the count goes
            // up by one and not by two.
            Overflow();
            Assert(17, trap.m_reports == 3 && SameText(trap.GetExceptionText(0), "Overflow"),
                   "An overflow should be trapped and named \"Overflow\"");
            Invalid();
            Assert(18, trap.m_reports == 4 && SameText(trap.GetExceptionText(0), "Invalid operation") && std::isnan(g_result),
                   "0/0 should be trapped as \"Invalid operation\" and give NaN");

            Inexact();
            Underflow();
            Assert(19, trap.m_reports == 4 && SameText(trap.GetExceptionText(0), "Invalid operation"),
                   "Inexact results and underflow should raise nothing and leave the last kind alone");
            // The two masked operations left their status flags set, so these are cleared before
            // the trap ends. The inner block closes next, which destroys the trap before check 20
            // asks for the current one.
            FloatingPoint::ClearStatus();
        }
        Assert(20, vekAppExceptionTrap::GetCurrent() == nullptr, "No trap should be in force after the trap is gone");
    }

    void TestIgnoreAndRestore()
    {
        CountingTrap trap;
        trap.IgnoreException(vekAppExceptionTrap::KIND_ZERO_DIVIDE);
        // The expected value is 0x80003 + 0x8 = 0x8000B.
        Assert(30, FloatingPoint::GetMasks() == (0x80003u | 0x8u),
               "IgnoreException(2) should set the zero-divide mask and keep the others");
        Divide();
        Assert(31, trap.m_reports == 0 && std::isinf(g_result),
               "A masked division by zero should raise nothing and give infinity");
        Assert(32, (FloatingPoint::GetStatus() & FloatingPoint::ZeroDivide) != 0,
               "The masked division should leave its flag set");
        // Removes the zero-divide flag that check 32 has just seen, so that the overflow starts
        // from clear flags.
        FloatingPoint::ClearStatus();
        Overflow();
        Assert(33, trap.m_reports == 1, "Ignoring zero divide should leave overflow trapping");

        // The second argument selects the bits to change and the first gives their new values, so
        // this clears 0x8 alone and brings the masks back to 0x80003, as check 35 confirms.
        FloatingPoint::SetMasks(0, vekAppExceptionTrap::GetExceptionMask(vekAppExceptionTrap::KIND_ZERO_DIVIDE));
        Divide();
        Assert(34, trap.m_reports == 2 && trap.GetLastKind() == vekAppExceptionTrap::KIND_ZERO_DIVIDE,
               "Unmasking zero divide again should restore trapping");
        trap.IgnoreException(vekAppExceptionTrap::KIND_SQRT_NEGATIVE);
        Assert(35, FloatingPoint::GetMasks() == 0x80003, "A kind without a mask bit should change no mask");
    }

    void TestInexactKind()
    {
        CountingTrap trap;
        FloatingPoint::SetMasks(0, vekAppExceptionTrap::GetExceptionMask(vekAppExceptionTrap::KIND_INEXACT));
        Inexact();
        // Masks the kind again before anything else is computed, because almost any rounded result
        // would otherwise add a report and spoil the count of 1.
        FloatingPoint::SetMasks(FloatingPoint::Inexact, FloatingPoint::Inexact);
        Assert(40, trap.m_reports == 1 && trap.GetLastKind() == vekAppExceptionTrap::KIND_INEXACT,
               "An unmasked inexact result should be trapped as kind 5");
        AssertText(41, trap.GetExceptionText(0), "Unknown exception", "Kind 5 should name itself \"Unknown exception\"");
        Assert(42, std::fabs(g_result - 1.0 / 3.0) < 1e-15, "The inexact division should still give its result");
    }

    void TestNestedTraps()
    {
        CountingTrap outer;
        {
            // Both traps are alive here. The inner one must take the report alone, without passing
            // it to the outer one, and its destruction at the end of the block must put the outer
            // one back in force.
            CountingTrap inner;
            Divide();
            Assert(50, inner.m_reports == 1 && outer.m_reports == 0, "The newest trap should be the one in force");
        }
        Assert(51, vekAppExceptionTrap::GetCurrent() == &outer, "The trap before should be in force again");
        Divide();
        Assert(52, outer.m_reports == 1, "The trap before should trap again once the newer one is gone");
    }
};

VEK_REGISTER_UTEST(vekAppExceptionIgnoreUTest);
