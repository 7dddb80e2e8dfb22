// Tool limits: the unset marker of a new record, setting both axes, validity, copies,
// clamping and the test whether a head angle lies within the limits.

#include "vekCalibration.h"
#include "vekGeometryUTestTools.h"
#include "vekHeadAngle.h"
#include "vekToolAngleInfo.h"
#include "vekUTest.h"

using namespace vekGeometryUTestTools;

// Follows a record of angle limits, one lower and one upper bound for each of the axes A and B,
// from its unset state to use. Run fills one record axis by axis, copies it into a second by
// assignment, and tests head angles against a third. TestLimits then starts from a fresh record
// and covers the bounds themselves, clamping, and validity after copying or unsetting. The steps
// on one record build on each other, so their order matters. The check numbers are labels and need
// not rise: 22 stands before 15.
class vekToolAngleInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekToolAngleInfo t1;
        Assert(1, !t1.IsValid(), "Not initialised properly");
        // The 4 announces checks 2 to 5. CheckExpectedAsserts takes a check number of its own, 6,
        // so an assert added or removed in between means changing this count.
        SetExpectedAsserts(4);
        Assert(2, t1.GetARange().GetMax() == -9999, "Not initialised properly");
        Assert(3, t1.GetARange().GetMin() == -9999, "Not initialised properly");
        Assert(4, t1.GetBRange().GetMax() == -9999, "Not initialised properly");
        Assert(5, t1.GetBRange().GetMin() == -9999, "Not initialised properly");
        CheckExpectedAsserts(6);

        t1.SetA(-2, 90);
        // With A set, B still holds -9999 at both ends, so one complete axis is not enough for
        // validity.
        Assert(7, !t1.IsValid(), "Not initialised yet");
        Assert(8, Near(t1.GetARange().GetMin(), -2), "Not initialised properly");
        Assert(9, Near(t1.GetARange().GetMax(), 90), "Not initialised properly");
        SetExpectedAsserts(2);
        Assert(10, t1.GetBRange().GetMax() == -9999, "Not initialised properly");
        Assert(11, t1.GetBRange().GetMin() == -9999, "Not initialised properly");
        CheckExpectedAsserts(12);

        t1.SetB(0, 105);
        Assert(13, Near(t1.GetBRange().GetMin(), 0), "Not initialised properly");
        Assert(14, Near(t1.GetBRange().GetMax(), 105), "Not initialised properly");

        vekToolAngleInfo t2;
        t2 = t1;
        Assert(22, t2.IsValid(), "Not initialised yet");
        Assert(15, Near(t2.GetARange().GetMax(), 90), "upper bound failure");
        Assert(16, Near(t2.GetARange().GetMin(), -2), "lower bound failure");
        Assert(17, Near(t2.GetBRange().GetMin(), 0), "lower bound failure");
        Assert(18, Near(t2.GetBRange().GetMax(), 105), "upper bound failure");

        vekToolAngleInfo t3;
        t3.SetA(-2, 90);
        t3.SetB(0, 105);
        // A 100 is above 90 while B 0 sits on its lower bound, so A alone causes the refusal. The
        // next case swaps this: A 10 fits and B -10 does not.
        vekHeadAngle h(100, 0, 0, vekCalibration(0));
        Assert(19, !t3.ValidateHeadAngle(h), "ValidateHeadAngle() should have failed");
        h.SetAB(10, -10);
        Assert(20, !t3.ValidateHeadAngle(h), "ValidateHeadAngle() should have failed");
        h.SetAB(10, 10);
        Assert(21, t3.ValidateHeadAngle(h), "ValidateHeadAngle() failed");

        TestLimits();
        return HasPassed();
    }

private:
    void TestLimits()
    {
        vekToolAngleInfo t;
        t.SetA(-180, 180);
        t.SetB(0, 105);
        struct Case
        {
            double a, b;
            bool inside;
            const char* message;
        };
        // The last two rows belong together: -180 counts as inside, and a value 1e-7 below it is
        // already outside.
        const Case cases[] = {
            {90, 45, true, "A 90, B 45 should lie within the limits"},
            {90, 120, false, "B 120 should lie outside the limits"},
            {-180, 105, true, "The bounds themselves should count as inside"},
            {-180.0000001, 0, false, "No tolerance should apply at a bound"},
        };
        // The four rows take 1000 to 1003; the next fixed number is 1010, which leaves room for
        // ten rows.
        int check = 1000;
        for (const Case& c : cases)
            Assert(check++, t.ValidateHeadAngle(vekHeadAngle(c.a, c.b, vekCalibration(0))) == c.inside, c.message);

        Assert(1010, t.ClampA(200) == 180 && t.ClampA(-200) == -180 && t.ClampA(5) == 5 && t.ClampB(-1) == 0 &&
                         t.ClampB(106) == 105,
               "Clamping should bring a value to the nearest bound");

        vekToolAngleInfo copy(t);
        Assert(1011, copy.IsValid() && copy.GetBRange().GetMax() == 105, "A copy should have the limits and validity");
        // The upper bound stays 105, so a single unset end is enough to make the record invalid.
        // This also leaves the target in a state that Assign has to replace completely.
        copy.SetB(-9999, 105);
        Assert(1012, !copy.IsValid(), "An unset bound should make the record invalid again");
        copy.Assign(t);
        Assert(1013, copy.IsValid() && copy.GetBRange().GetMin() == 0, "Assign should copy the limits and validity");
    }
};

VEK_REGISTER_UTEST(vekToolAngleInfoUTest);
