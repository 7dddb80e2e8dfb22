// Closed intervals: bounds as given (even reversed), length, copies and the tolerant
// containment tests.

#include "vekGeometryUTestTools.h"
#include "vekRange.h"
#include "vekUTest.h"

using namespace vekGeometryUTestTools;

// Reversed bounds raise an assert but are still stored, so each deliberate reversal sits between
// SetExpectedAsserts and CheckExpectedAsserts. The expectation must be set before the call that
// raises the assert, constructor included.
class vekRangeUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        vekRange r(1.1, 2.2);
        Assert(check++, Near(r.GetMin(), 1.1), "Lower bound not set properly");
        Assert(check++, Near(r.GetMax(), 2.2), "Upper bound not set properly");
        r.Set(3.3, 4.4);
        Assert(check++, Near(r.GetMin(), 3.3), "Lower bound not set properly");
        Assert(check++, Near(r.GetMax(), 4.4), "Upper bound not set properly");
        r.Set(-3, 3);
        Assert(check++, Near(r.GetLength(), 6), "length not set properly");

        SetExpectedAsserts(1);
        // Length is max minus min with no absolute value: -3 - 3 = -6.
        r.Set(3, -3);
        CheckExpectedAsserts(check++);
        Assert(1001, r.GetMin() == 3 && r.GetMax() == -3 && r.GetLength() == -6,
               "A reversed range should be stored as given with a negative length");

        const vekRange t1(2, 3);
        vekRange t2(2, 3);
        t2 = t1;
        Assert(check++, t2.GetMin() == t1.GetMin(), "Not copied correctly");
        Assert(check++, t2.GetMax() == t1.GetMax(), "Not copied correctly");
        // Starts with bounds unlike those of t1, so the two checks after the assignment pass only
        // if both values were really copied.
        vekRange t3(5.5, 6.6);
        t3 = t1;
        Assert(check++, t3.GetMin() == t1.GetMin(), "Lower bound is not the same as in T2");
        Assert(check++, t3.GetMax() == t1.GetMax(), "Upper bound is not the same as in T2");
        const vekRange copy(t1);
        Assert(1002, copy.GetMin() == 2 && copy.GetMax() == 3, "A copy-constructed range should have the same bounds");

        SetExpectedAsserts(1);
        const vekRange t4(3, 0);
        CheckExpectedAsserts(check++);
        Assert(1003, t4.GetMin() == 3 && t4.GetMax() == 0, "A range built reversed should keep its bounds");

        r.SetMin(4);
        r.SetMax(10);
        Assert(check++, Near(r.GetMin(), 4), "Lower Bound of range returned differs to that expected");
        Assert(check++, Near(r.GetMax(), 10), "Upper Bound of range returned differs to that expected");
        SetExpectedAsserts(1);
        // The minimum is 4 at this point, so a maximum of 3 reverses the range and must raise one
        // assert.
        r.SetMax(3);
        CheckExpectedAsserts(check++);

        TestContainment();
        return HasPassed();
    }

private:
    void TestContainment()
    {
        const vekRange r(1, 2);
        struct Case
        {
            double x;
            bool inside;
            bool insideOrOn;
            const char* message;
        };
        // The rows pin the tolerance between 1e-10 and 2e-9. A value 1e-10 beyond a bound still
        // counts as on it, while 2e-9 beyond is outside and 2e-9 within is strictly inside. A
        // change of tolerance past either figure breaks some of these rows.
        const Case cases[] = {
            {1.5, true, true, "The middle should be inside"},
            {1.0, false, true, "Min should be on, not inside"},
            {2.0, false, true, "Max should be on, not inside"},
            {1.0 - 1e-10, false, true, "Min - 1e-10 should count as on"},
            {2.0 + 1e-10, false, true, "Max + 1e-10 should count as on"},
            {1.0 + 2e-9, true, true, "Min + 2e-9 should be inside"},
            {1.0 - 2e-9, false, false, "Min - 2e-9 should be outside"},
            {2.0 + 2e-9, false, false, "Max + 2e-9 should be outside"},
            {-5.0, false, false, "A value below the range should be outside"},
        };
        // Each row uses two numbers, even for IsInside and odd for IsInsideOrOn. Both share the
        // row's message, so the number tells which failed: 1102 is IsInside(1.0) and 1103 is
        // IsInsideOrOn(1.0).
        int check = 1100;
        for (const Case& c : cases)
        {
            Assert(check++, r.IsInside(c.x) == c.inside, c.message);
            Assert(check++, r.IsInsideOrOn(c.x) == c.insideOrOn, c.message);
        }
    }
};

VEK_REGISTER_UTEST(vekRangeUTest);
