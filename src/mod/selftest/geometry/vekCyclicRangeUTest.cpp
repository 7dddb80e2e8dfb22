// Wrapping values into cyclic ranges by whole widths, inclusive and exclusive of the upper
// bound, including the tolerance of 1e-9 at the bounds.

#include "vekCyclicRange.h"
#include "vekGeometryUTestTools.h"
#include "vekUTest.h"

#include <cmath>
#include <limits>

using namespace vekGeometryUTestTools;

// Checks how vekCyclicRange brings a value into a range by adding or subtracting whole widths. Run
// hands one running number through the inclusive and the exclusive group, so their order fixes the
// numbering, while the awkward inputs have fixed numbers. The inclusive form leaves a value equal
// to max as it is; the exclusive form turns it into min. Most checks change one range object step
// by step, so the expected results depend on the bounds set before them.
class vekCyclicRangeUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        TestConvertToRangeINCL(check);
        TestConvertToRangeEXCL(check);
        TestAwkwardInput();
        return HasPassed();
    }

private:
    // Tells what a row does to the shared range before converting: leave it as the previous row
    // left it, replace min alone, or replace both bounds. Bounds that a row does not use are
    // written as 0 in the table.
    enum Bounds
    {
        KEEP,
        SET_MIN,
        SET_BOTH
    };

    void TestConvertToRangeINCL(int& check)
    {
        struct Row
        {
            Bounds bounds;
            double min;
            double max;
            double value;
            double expected;
            const char* message;
        };
        // Rows depend on their order. After min is set to 5 the range is 5 to 360 with width 355,
        // so 361 becomes 6; the row for 0.1 still uses 2 to 3 and steps up twice by 1 to 2.1; the
        // row with min 7.2 keeps the max 15.3 of the row before, so 7.199999999 gains the width
        // 8.1.
        const Row rows[] = {
            {KEEP, 0, 0, 361, 1, "l_Result should be 1.0"},
            {SET_MIN, 5, 0, 361, 6, "l_Result should be 6.0"},
            {SET_MIN, 10, 0, 361, 11, "l_Result should be 11.0"},
            {SET_MIN, 15, 0, 361, 16, "l_Result should be 16.0"},
            {SET_BOTH, 2, 3, 0, 2, "l_Result should be 2.0"},
            {KEEP, 0, 0, 0.1, 2.1, "l_Result should be 2.1"},
            {SET_BOTH, 0, 360, -2.2135468451365435e-17, 0, "l_Result should be 0.0"},
            {SET_MIN, 50, 0, 49.9999999999, 50, "l_Result should be 50.0"},
            {KEEP, 0, 0, 49.999999999, 50, "l_Result should be 50.0 - vekZERO_VALUE"},
            {SET_BOTH, 0, 15.3, 45.2, 14.6, "l_Result should be 14.6"},
            {SET_MIN, 7.2, 0, 7.199999999, 15.299999999,
             "l_Result should be 15.299999999: 7.199999999 lies beyond the tolerance below 7.2"},
            {SET_BOTH, 5, 10, 3, 8, "l_Result should be 8.0"},
            {SET_BOTH, -20, -10, -23, -13, "l_Result should be -13.0"},
            {SET_BOTH, -2, 2, 5, 1, "l_Result should be 1.0"},
            {SET_BOTH, 0, 0, 91.5, 0, "l_Result should be 0.0"},
            {SET_BOTH, -180, 180, -180, -180, "l_Result should be min value"},
            {KEEP, 0, 0, 180, 180, "l_Result should be Max value"},
        };
        vekCyclicRange c(0, 360);
        for (const Row& row : rows)
        {
            if (row.bounds == SET_MIN)
                c.SetMin(row.min);
            else if (row.bounds == SET_BOTH)
                c.Set(row.min, row.max);
            Assert(check++, Near(c.ConvertToRangeINCL(row.value), row.expected), row.message);
        }
        // The range is still -180 to 180 from the last rows. Both ends belong to it in the
        // inclusive form, so each is returned unchanged.
        Assert(check++, !Near(c.ConvertToRangeINCL(-180), c.ConvertToRangeINCL(180)),
               "Expected -180 and 180 to be returned");
        c.Set(0, 360);
        Assert(check++, Near(c.ConvertToRangeINCL(-180), c.ConvertToRangeINCL(180)),
               "Expected -180 and 180 to be converted to the same value when range 0 to 360");
        // Compared with == because Near, as used in the table, cannot tell the tiny negative value
        // from 0. The result may thus lie slightly below min.
        Assert(1002, c.ConvertToRangeINCL(-2.2135468451365435e-17) == -2.2135468451365435e-17,
               "A value within the tolerance below min should be kept as it is");
    }

    void TestConvertToRangeEXCL(int& check)
    {
        // Here -180 and 180 are the same position, and min is the one that is returned.
        vekCyclicRange d(-180, 180);
        Assert(check++, Near(d.ConvertToRangeEXCL(180), -180),
               "When Max is passed to ConvertToRangeEXCL, should get Min returned");
        d.Set(0, 0);
        Assert(check++, Near(d.ConvertToRangeEXCL(180), 0), "l_Result should be 0.0");
        d.Set(-180, 180);
        Assert(check++, Near(d.ConvertToRangeEXCL(-180), d.ConvertToRangeEXCL(180)),
               "Expected -180 and 180 to be converted to the same value when range -180 to 180");
        // In 0 to 360, -180 gains one width and becomes 180, while 180 is already inside, so both
        // agree.
        d.Set(0, 360);
        Assert(check++, Near(d.ConvertToRangeEXCL(-180), d.ConvertToRangeEXCL(180)),
               "Expected -180 and 180 to be converted to the same value when range 0 to 360");
        Assert(1003, Near(d.ConvertToRangeEXCL(720), 0) && Near(d.ConvertToRangeEXCL(-1), 359),
               "720 and -1 should become 0 and 359 in 0 to 360");
        // The exclusive form applies the tolerance at the upper bound too: 5e-10 below 360 counts
        // as having reached it and gives 0, not a value just under 360.
        Assert(1004, Near(d.ConvertToRangeEXCL(360 - 5e-10), 0), "A value within 1e-9 below max should map to min");

        vekCyclicRange copy(1, 2);
        copy.Assign(d);
        Assert(1005, copy.GetMin() == 0 && copy.GetMax() == 360, "Assign should copy both bounds");
    }

    // Values far away wrap at once, and ranges or values that would make the stepping run
    // for ever answer min.
    void TestAwkwardInput()
    {
        // The range is constant, so these checks do not depend on each other. One million turns
        // plus 30 leaves 30, and the same distance the other way leaves -30, which becomes 330.
        const vekCyclicRange turn(0, 360);
        Assert(1010, Near(turn.ConvertToRangeINCL(360.0 * 1e6 + 30), 30) &&
                         Near(turn.ConvertToRangeEXCL(-360.0 * 1e6 - 30), 330),
               "A value a million turns away should wrap like a near one");
        // Neighbouring doubles near 1e300 lie much further apart than 360, so subtracting one
        // width would not change the value. No particular remainder is expected, just one within
        // the bounds.
        const double far = turn.ConvertToRangeINCL(1e300);
        Assert(1011, far >= 0 && far <= 360, "A huge value should still come out inside the range");

        // NaN compares false with everything, so tests against min and max cannot sort it out. The
        // answer is compared exactly, since min itself is expected.
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        Assert(1012, turn.ConvertToRangeINCL(inf) == 0 && turn.ConvertToRangeEXCL(-inf) == 0 &&
                         turn.ConvertToRangeINCL(nan) == 0,
               "A value that is not finite should answer min");

        // The width is -5, so adding it would lead further from the range. Both forms must answer
        // the first bound, 10, whether the value lies above or below.
        const vekCyclicRange reversed(10, 5);
        Assert(1013, reversed.ConvertToRangeINCL(20) == 10 && reversed.ConvertToRangeEXCL(3) == 10,
               "A reversed range should answer min rather than step away for ever");
        const vekCyclicRange tiny(1e10, 1e10 + 1e-12);
        Assert(1014, tiny.ConvertToRangeEXCL(1e10) == 1e10, "A width within the tolerance should count as zero");
    }
};

VEK_REGISTER_UTEST(vekCyclicRangeUTest);
