// Keeping property values between Min and Max: doubles and integers alike, limits in the
// wrong order, values and limits that are not numbers, and properties of every type.

#include "vekIPPClamp.h"
#include "vekProperty.h"
#include "vekString.h"
#include "vekUTest.h"

#include <climits>
#include <cmath>
#include <limits>

// Calls the clamp functions for integers, doubles and properties, and checks both the answer (true
// when the value may stay as it is) and the value left behind. Run goes through three groups that
// share no data: plain numbers, where one table drives integers and doubles alike, then doubles
// that are not numbers or not finite, then properties, whose own type decides how the limits are
// used. The groups number their checks from 1, 20 and 30, so a failing number tells its group.
class vekIPPClampTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckNumbers();
        CheckNotANumber();
        CheckProperties();
        return HasPassed();
    }

private:
    void CheckNumbers()
    {
        struct Row
        {
            int low, high, value, expected;
            bool inside;
        };
        // With limits 5 and 0 a value of 3 must end at 0 and count as moved, and so must 5,
        // although it equals the low limit. This is what raising to the low limit first and
        // cutting to the high limit last would give.
        const Row rows[] = {
            {0, 5, 7, 5, false}, {0, 5, -1, 0, false}, {0, 5, 3, 3, true}, {0, 5, 0, 0, true}, {0, 5, 5, 5, true},
            // Low above high: both kinds end at the high limit.
            {5, 0, 3, 0, false}, {5, 0, 7, 0, false}, {5, 0, -1, 0, false}, {5, 0, 5, 0, false},
            {INT_MIN, INT_MAX, INT_MIN, INT_MIN, true}, {2, 2, 9, 2, false},
        };
        int check = 1;
        for (const Row& row : rows)
        {
            int integer = row.value;
            const bool intInside = ClampInt(row.low, row.high, integer);
            // A double holds any 32-bit integer exactly, so the results can be compared with ==
            // even at INT_MIN.
            double number = row.value;
            const bool doubleInside = ClampDouble(row.low, row.high, number);
            vekString message;
            message.Format("Limits %d and %d, value %d should give %d (%s); integer gave %d (%s), double %g (%s)", row.low, row.high,
                           row.value, row.expected, row.inside ? "inside" : "moved", integer, intInside ? "inside" : "moved",
                           number, doubleInside ? "inside" : "moved");
            Assert(check++, integer == row.expected && intInside == row.inside && number == row.expected && doubleInside == row.inside,
                   message);
        }
    }

    void CheckNotANumber()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        double value = nan;
        // NaN is unequal even to itself, so only isnan can show that the value was left alone.
        Assert(20, !ClampDouble(0.0, 5.0, value) && std::isnan(value), "A value that is not a number should be refused, unchanged");
        value = 3.0;
        Assert(21, !ClampDouble(nan, 5.0, value) && value == 3.0, "A low limit that is not a number should be refused");
        Assert(22, !ClampDouble(0.0, nan, value) && value == 3.0, "A high limit that is not a number should be refused");
        // Unlike NaN, infinity has an order: it is simply above 5.0 and is moved there.
        value = std::numeric_limits<double>::infinity();
        Assert(23, !ClampDouble(0.0, 5.0, value) && value == 5.0, "Infinity should be brought to the high limit");
    }

    void CheckProperties()
    {
        const vekString name("Act");
        {
            vekProperty value(name, 12.5);
            Assert(30, !ClampProperty(vekProperty(name, 1), vekProperty(name, 10), value) &&
                           value.GetType() == vekProperty::TYPE_DOUBLE && value.GetDouble() == 10.0,
                   "A double of 12.5 between integer limits 1 and 10 should become 10.0 and stay a double");
        }
        {
            // 4.9 must be cut to 4, because rounding it to 5 would let the integer pass its limit.
            vekProperty value(name, 6);
            Assert(31, !ClampProperty(vekProperty(name, 0), vekProperty(name, 4.9), value) && value.GetType() == vekProperty::TYPE_INT &&
                           value.GetInt() == 4,
                   "An integer of 6 below a double limit of 4.9 should become 4");
        }
        {
            // "x" counts as 0, so the limits are 1 and 0, in the wrong order, and 3 ends at the
            // high limit 0.
            vekProperty value(name, 3);
            Assert(32, ClampProperty(vekProperty(name, "1"), vekProperty(name, "x"), value) == false && value.GetInt() == 0,
                   "Text limits are read as numbers, an unreadable one as 0");
        }
        {
            // Converting 1e300 to int is undefined in C++, so the limits have to be brought into
            // the integer range before any conversion.
            vekProperty value(name, 7);
            Assert(33, ClampProperty(vekProperty(name, -1e300), vekProperty(name, 1e300), value) && value.GetInt() == 7,
                   "Huge double limits of an integer should be kept within the integer range");
            Assert(34, !ClampProperty(vekProperty(name, 0), vekProperty(name, std::numeric_limits<double>::quiet_NaN()), value) &&
                           value.GetInt() == 7,
                   "A limit that is not a number should be refused for an integer too");
        }
        {
            vekProperty value(name, "hello");
            Assert(35, ClampProperty(vekProperty(name, 0), vekProperty(name, 1), value) && value.GetString().CompareWithCase("hello"),
                   "A text property should be left alone and answer true");
            // Taken as the number 1, true would lie below 5 and the answer would be false.
            vekProperty flag(name, true);
            Assert(36, ClampProperty(vekProperty(name, 5), vekProperty(name, 9), flag) && flag.GetBool(),
                   "A boolean property should be left alone and answer true");
        }
        {
            vekProperty value(name, 3.0);
            Assert(37, !ClampProperty(vekProperty(name, 5.0), vekProperty(name, 0.0), value) && value.GetDouble() == 0.0,
                   "Double limits in the wrong order should give the high limit, as for integers");
        }
    }
};

VEK_REGISTER_UTEST(vekIPPClampTest);
