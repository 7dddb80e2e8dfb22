// The resolution amender: more decimals while it lives, the saved ones afterwards, and the
// cap of the length decimals.

#include "vekResolutionAmender.h"
#include "vekUTest.h"
#include "vekUnits.h"

// Gives the length, angle and edit decimals held in vekUnits known values, lets amenders raise
// them, and compares what vekUnits answers inside and after each amender's scope. The amender
// works through its lifetime alone, so the blocks in Run decide when it acts and when it ends. As
// the decimals are shared state, Run saves them on entry and sets them again before it returns.
class vekResolutionAmenderTest : public vekUTest
{
public:
    bool Run() override
    {
        const int length = vekUnits::GetLengthDecimals();
        const int angle = vekUnits::GetAngleDecimals();
        const int edit = vekUnits::GetEditDecimals();

        struct Case
        {
            int length, angle, edit, extra;
            int shownLength, shownAngle, shownEdit;
            const char* message;
        };
        // In the second row 6 + 2 would be 8 length decimals, held to 7, while angle and edit
        // still gain the full 2.
        const Case cases[] = {
            {3, 4, 3, 2, 5, 6, 5, "Length, angle and edit decimals of 3, 4, 3 should show 5, 6, 5"},
            {6, 4, 3, 2, 7, 6, 5, "Length decimals of 6 should show the cap of 7"},
            {3, 4, 3, 0, 3, 4, 3, "An amender of 0 should change nothing"},
        };
        // Two checks a row make numbers 1 to 6; the nested ones get 7 and 8.
        int check = 1;
        for (const Case& c : cases)
        {
            vekUnits::SetLengthDecimals(c.length);
            vekUnits::SetAngleDecimals(c.angle);
            vekUnits::SetEditDecimals(c.edit);
            {
                const vekResolutionAmender amender(c.extra);
                Assert(check++, vekUnits::GetLengthDecimals() == c.shownLength && vekUnits::GetAngleDecimals() == c.shownAngle &&
                                    vekUnits::GetEditDecimals() == c.shownEdit,
                       c.message);
            }
            Assert(check++, vekUnits::GetLengthDecimals() == c.length && vekUnits::GetAngleDecimals() == c.angle &&
                                vekUnits::GetEditDecimals() == c.edit,
                   "The decimals should be restored when the amender ends");
        }

        vekUnits::SetLengthDecimals(2);
        {
            // Both start from 2 length decimals: 2 + 1 + 3 = 6, still below the cap of 7. C++
            // destroys inner before outer.
            const vekResolutionAmender outer(1);
            const vekResolutionAmender inner(3);
            Assert(check++, vekUnits::GetLengthDecimals() == 6, "Nested amenders should add up");
        }
        Assert(check++, vekUnits::GetLengthDecimals() == 2, "Nested amenders should restore in reverse order");

        vekUnits::SetLengthDecimals(length);
        vekUnits::SetAngleDecimals(angle);
        vekUnits::SetEditDecimals(edit);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekResolutionAmenderTest);
