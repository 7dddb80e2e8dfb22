// Head limits: the unset marker of a new record, setting both axes, the initialised flag,
// copies, and rounding to the step and clamping of head angles with indexing on and off,
// including an indexed head without a usable step.

#include "vekErrorMGR.h"
#include "vekGeometryUTestTools.h"
#include "vekHeadAngleInfo.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cmath>

using namespace vekGeometryUTestTools;

// Run sets up one record axis by axis and gives it to TestValidation, which works on copies with
// indexing on and off. The remaining tests make their own records and number their checks from
// 1000.
class vekHeadAngleInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekHeadAngleInfo i1(true);
        Assert(1, !i1.IsInitialised(), "Not initialised properly");
        // Reading a limit or increment that was never set raises an assert and still answers the
        // marker. Eight such reads follow, one for each announced assert.
        SetExpectedAsserts(8);
        // The marker is compared exactly, without the tolerance, because it is stored and answered
        // but never calculated with.
        const double unset = -9999.99;
        Assert(2, i1.GetARange().GetMax() == unset, "Not initialised properly");
        Assert(3, i1.GetARange().GetMin() == unset, "Not initialised properly");
        Assert(4, i1.GetAIncrement(0) == unset, "Not initialised properly");
        Assert(5, i1.GetAIncrement(1) == unset, "Not initialised properly");
        Assert(6, i1.GetBRange().GetMax() == unset, "Not initialised properly");
        Assert(7, i1.GetBRange().GetMin() == unset, "Not initialised properly");
        Assert(8, i1.GetBIncrement(0) == unset, "Not initialised properly");
        Assert(9, i1.GetBIncrement(1) == unset, "Not initialised properly");
        CheckExpectedAsserts(10);

        // The arguments are minimum, maximum, the two increments and the axis name. One axis alone
        // does not make the record initialised.
        i1.SetA(-180, 180, 7.5, 7.5, "A");
        Assert(10, !i1.IsInitialised(), "Not initialised yet");
        Assert(11, Near(i1.GetARange().GetMin(), -180), "Not initialised properly");
        Assert(12, Near(i1.GetARange().GetMax(), 180), "Not initialised properly");
        Assert(13, Near(i1.GetAIncrement(0), 7.5), "Not initialised properly");
        // Only the three B reads may still raise asserts. The A values were read just before this
        // without any being announced.
        SetExpectedAsserts(3);
        Assert(14, i1.GetBRange().GetMax() == unset, "Not initialised properly");
        Assert(15, i1.GetBRange().GetMin() == unset, "Not initialised properly");
        Assert(16, i1.GetBIncrement(0) == unset, "Not initialised properly");
        CheckExpectedAsserts(17);

        // With A set already, B completes the record. The C limits are not needed for it.
        i1.SetB(0, 105, 7.5, 7.5, "B");
        Assert(18, i1.IsInitialised(), "Not initialised yet");
        Assert(19, Near(i1.GetBRange().GetMin(), 0), "Not initialised properly");
        Assert(20, Near(i1.GetBRange().GetMax(), 105), "Not initialised properly");
        Assert(21, Near(i1.GetBIncrement(0), 7.5), "Not initialised properly");

        vekHeadAngleInfo i2(true);
        i2 = i1;
        Assert(22, i2.IsInitialised(), "Not initialised yet");
        Assert(23, i2.IsIndexed(), "Not initialised yet");
        Assert(24, Near(i2.GetARange().GetMax(), 180), "upper bound failure");
        Assert(25, Near(i2.GetARange().GetMin(), -180), "lower bound failure");
        Assert(26, Near(i2.GetAIncrement(0), 7.5), "Not initialised properly");
        Assert(27, Near(i2.GetBRange().GetMin(), 0), "lower bound failure");
        Assert(28, Near(i2.GetBRange().GetMax(), 105), "upper bound failure");
        Assert(29, Near(i2.GetBIncrement(0), 7.5), "Not initialised properly");

        TestValidation(i1);
        TestDetails();
        TestWithoutIncrement();
        return HasPassed();
    }

private:
    void TestValidation(const vekHeadAngleInfo& limits)
    {
        vekHeadAngleInfo i3(limits);
        // The two copies have the same limits and steps and differ only in indexing, so any
        // difference in the results below comes from that flag.
        i3.SetIndexed(true);
        vekHeadAngleInfo i4(limits);
        i4.SetIndexed(false);
        struct Case
        {
            const vekHeadAngleInfo* info;
            double a, b;
            double expectedA, expectedB;
            const char* validateMessage;
        };
        // A runs from -180 to 180 and B from 0 to 105, both in steps of 7.5. With indexing, -3 is
        // -0.4 steps and becomes 0, while 77 is about 10.27 steps and becomes 75. Without indexing
        // both stay as they are, but -750 and 1500 are still clamped to -180 and 105.
        const Case cases[] = {
            {&i3, 15, 30, 15, 30, "Validate failed"},
            {&i3, -750, 1500, -180, 105, "Validate failed"},
            {&i3, -3, 77, 0, 75, "Validate failed"},
            {&i3, 180.1, -0.1, 180, 0, "Validate failed"},
            {&i4, -750, 1500, -180, 105, "Validate failed"},
            {&i4, -3, 77, -3, 77, "Validate() failed"},
        };
        // Each of the six cases uses three numbers, so the checks run from 30 to 47.
        int check = 30;
        for (const Case& c : cases)
        {
            // Validate changes its arguments in place, so it gets copies. ValidateA and ValidateB
            // then start from the untouched input and must come to the same result.
            double a = c.a;
            double b = c.b;
            c.info->Validate(a, b);
            Assert(check++, Near(a, c.expectedA) && Near(b, c.expectedB), c.validateMessage);
            Assert(check++, Near(c.info->ValidateA(c.a), c.expectedA), "ValidateA() failed");
            Assert(check++, Near(c.info->ValidateB(c.b), c.expectedB), "ValidateB() failed");
        }
    }

    void TestDetails()
    {
        vekHeadAngleInfo info(true);
        info.SetA(-180, 180, 7.5, 15, "Tilt");
        info.SetB(0, 105, 2.5, 5, "Turn");
        info.SetC(-10, 10);
        // 11.25 is exactly 1.5 steps and goes up to 15, and -11.25 is -1.5 steps and also goes up,
        // to -7.5. 11 gives 7.5 and not 15, which shows that increment 0 is the rounding step and
        // not increment 1. Multiples of 7.5 are exact in a double, so == is enough.
        Assert(1000, info.ValidateA(11.25) == 15 && info.ValidateA(11) == 7.5 && info.ValidateA(-11.25) == -7.5,
               "An indexed head should round to the nearest step, halves up");
        // An index other than 0 and 1 answers -1, which differs from the -9999.99 of an increment
        // that was not set.
        Assert(1001, info.GetAIncrement(2) == -1 && info.GetBIncrement(-1) == -1 && info.GetAIncrement(1) == 15 &&
                         info.GetBIncrement(1) == 5,
               "Increments 0 and 1 should be answered, any other index -1");

        const vekHeadAngleInfo copy(info);
        // This record starts without indexing, so the check that it is indexed passes only if
        // Assign carries the flag over.
        vekHeadAngleInfo assigned(false);
        assigned.Assign(info);
        const vekHeadAngleInfo* copies[] = {&copy, &assigned};
        // The two copies use 1002 and 1003, and the next check goes on with 1004.
        int check = 1002;
        for (const vekHeadAngleInfo* c : copies)
        {
            Assert(check++, c->IsIndexed() && c->IsInitialised() && SameText(c->GetAName(), "Tilt") && SameText(c->GetBName(), "Turn") &&
                             c->GetAIncrement(1) == 15 && c->GetBIncrement(0) == 2.5 && c->GetBIncrement(1) == 5 &&
                             c->GetCRange().GetMin() == -10 && c->GetCRange().GetMax() == 10,
                   "A copy should have the source's limits, increments, names and C limits");
        }

        vekHeadAngleInfo fresh(false);
        Assert(1004, SameText(fresh.GetAName(), "A") && SameText(fresh.GetBName(), "B") && fresh.GetCRange().GetMin() == 0 &&
                         fresh.GetCRange().GetMax() == 0 && !fresh.IsIndexed(),
               "A new record should have the names A and B and C limits (0, 0)");
        fresh.SetB(0, 105, 7.5, 7.5, "B");
        fresh.SetC(0, 0);
        Assert(1005, !fresh.IsInitialised(), "Setting B and C without A should not initialise");
        fresh.SetA(-180, 180, 7.5, 7.5, "A");
        // The minimum is set back to the unset marker on purpose. The flag records that both axes
        // were set once and does not follow later values.
        fresh.SetA(-9999.99, 180, 7.5, 7.5, "A");
        Assert(1006, fresh.IsInitialised(), "Once initialised the flag should never be cleared");
    }

    // An indexed head whose step is 0 or not set cannot round: the angle is only clamped,
    // and the error manager receives the reason. No infinity or undefined number comes back.
    void TestWithoutIncrement()
    {
        struct Case
        {
            double increment;
            double angle;
            double expected;
            const char* message;
        };
        // Dividing by 0 gives no usable number of steps. With the unset marker as the step, 11
        // would be about -0.001 steps and would round to 0, so the expected 11 shows that the
        // marker is not used as a step.
        const Case cases[] = {
            {0, 11, 11, "An increment of 0 should leave the angle unrounded"},
            {0, 500, 180, "An increment of 0 should still clamp"},
            {1e-12, 11.3, 11.3, "An increment within 1e-9 of 0 should leave the angle unrounded"},
            {-9999.99, 11, 11, "An unset increment should leave the angle unrounded"},
        };
        int check = 1010;
        for (const Case& c : cases)
        {
            vekHeadAngleInfo info(true);
            info.SetA(-180, 180, c.increment, c.increment, "A");
            // B gets the same limits as A here, so one expected value serves for both axes.
            info.SetB(-180, 180, c.increment, c.increment, "B");
            // The errors are cleared before each of the two calls, so the text read afterwards can
            // only come from that call. For B the text must also name the axis.
            vekErrorMGR::ClearErrors();
            const double a = info.ValidateA(c.angle);
            const bool reportedA = !vekErrorMGR::GetLastErrorText().IsEmpty();
            vekErrorMGR::ClearErrors();
            const double b = info.ValidateB(c.angle);
            const bool reportedB = vekErrorMGR::GetLastErrorText().Find("B axis") >= 0;
            Assert(check++, std::isfinite(a) && a == c.expected && b == c.expected && reportedA && reportedB, c.message);
        }
        // The last case leaves an error text behind, and the next check needs an empty one.
        vekErrorMGR::ClearErrors();

        vekHeadAngleInfo notIndexed(false);
        notIndexed.SetA(-180, 180, 0, 0, "A");
        Assert(1020, notIndexed.ValidateA(11) == 11 && vekErrorMGR::GetLastErrorText().IsEmpty(),
               "A head that does not index should not need an increment");
    }
};

VEK_REGISTER_UTEST(vekHeadAngleInfoUTest);
