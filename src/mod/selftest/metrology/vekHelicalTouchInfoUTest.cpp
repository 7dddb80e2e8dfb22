// Helical touch settings: cleared defaults, one round trip through copy and assignment,
// and the conversions of numbers and texts to search methods.

#include "vekHelicalTouchInfo.h"
#include "vekString.h"
#include "vekUTest.h"

// Checks the settings record first and its two static conversions second. The record is filled
// with non-zero values, copied by operator= and by Assign, and cleared only after both copies are
// made, so the copies are checked against values that differ from the defaults. The conversions
// run from tables in which 0 is both a real method and the answer for unknown input.
class vekHelicalTouchInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        vekHelicalTouchInfo info;
        Assert(n++, info.GetSearchMethodType() == 0 && info.GetSearchNormalType() == 0 &&
                        info.GetSFAContactAdjustment() == 0,
               "A new record should read 3Axis, NormalToAxis, adjustment off");
        info.SetSearchMethodType(2);
        info.SetSearchNormalType(1);
        info.SetSFAContactAdjustment(1);
        vekHelicalTouchInfo assigned;
        assigned = info;
        vekHelicalTouchInfo copied;
        copied.Assign(info);
        // Both copies go through the same check, so the two ways of copying must agree.
        for (const vekHelicalTouchInfo* r : {&assigned, &copied})
            Assert(n++, r->GetSearchMethodType() == 2 && r->GetSearchNormalType() == 1 &&
                            r->GetSFAContactAdjustment() == 1,
                   "A copy should read 5Axis, NormalToSurface, adjustment on");
        info.Clear();
        Assert(n++, info.GetSearchMethodType() == 0 && info.GetSearchNormalType() == 0 &&
                        info.GetSFAContactAdjustment() == 0,
               "Clear should set all three to 0");

        // Just 1 and 2 map to themselves; -1, 3 and 4 lie outside the range and fall back to 0.
        const int fromInt[][2] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 0}};
        for (const auto& row : fromInt)
        {
            vekString text;
            text.Format("SearchMethodTypeFromInt(%d) should be %d", row[0], row[1]);
            Assert(n++, vekHelicalTouchInfo::SearchMethodTypeFromInt(row[0]) == row[1], text.GetString());
        }
        struct TextRow
        {
            const char* text;
            int type;
        };
        // Case is ignored, but the whole text must match: "allaxes" gives 2, while "AllAxes " with
        // its trailing blank gives 0.
        const TextRow fromText[] = {{"FixedHead", 0}, {"FixedQuill", 1}, {"AllAxes", 2}, {"allaxes", 2},
                                    {"Invalid", 0},   {"", 0},           {"AllAxes ", 0}};
        for (const TextRow& row : fromText)
        {
            vekString text;
            text.Format("SearchMethodTypeFromText(\"%s\") should be %d", row.text, row.type);
            Assert(n++, vekHelicalTouchInfo::SearchMethodTypeFromText(row.text) == row.type, text.GetString());
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekHelicalTouchInfoUTest);
