// A column heading: title, compare function (StringCmp when none is set), width, copying.

#include "vekListHeading.h"
#include "vekUTest.h"

// Headings a to d are filled by setters, e and f by the constructor, so both ways must treat a
// null compare function alike. The table at the end then calls the compare functions directly.
class vekListHeadingUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekListHeading a;
        a.SetTitle(vekString("Column1"));
        // Null is not kept: the getter answers StringCmp, so a caller can use the function without
        // a null check.
        a.SetCompare(nullptr);
        Assert(1, a.GetTitle().CompareWithCase("Column1"), "Incorrect column heading");
        Assert(2, a.GetCompare() == &StringCmp, "Compare function should have been StringCmp");
        // No width was set on this heading, so -1 is what a new one starts with.
        Assert(3, a.GetWidth() == -1, "Expected width to be -1");

        vekListHeading b;
        b.SetTitle(vekString("Column2"));
        b.SetCompare(&StringCmp);
        b.SetWidth(50);
        Assert(4, b.GetTitle().CompareWithCase("Column2"), "Incorrect column heading");
        Assert(5, b.GetCompare() == &StringCmp, "Compare function should have been StringCmp");
        Assert(6, b.GetWidth() == 50, "Incorrect column width");

        vekListHeading c;
        c.SetTitle(vekString("Column3"));
        c.SetCompare(&IntCmp);
        Assert(7, c.GetTitle().CompareWithCase("Column3"), "Incorrect column heading");
        Assert(8, c.GetCompare() == &IntCmp, "Compare function should have been IntCmp");

        vekListHeading d;
        d.SetTitle(vekString("Column4"));
        d.SetCompare(&DoubleCmp);
        Assert(9, d.GetTitle().CompareWithCase("Column4"), "Incorrect column heading");
        Assert(10, d.GetCompare() == &DoubleCmp, "Compare function should have been DoubleCmp");

        vekListHeading e(vekString("Column5"), nullptr, -1);
        Assert(11, e.GetTitle().CompareWithCase("Column5"), "Incorrect column heading");
        Assert(12, e.GetCompare() == &StringCmp, "Compare function should have been StringCmp");

        vekListHeading f(vekString("Column6"), &IntCmp, 100);
        // The target already has another title, function and width (Column1, StringCmp, -1), so
        // each of the three checks shows that a value was replaced.
        a.Assign(f);
        Assert(13, a.GetTitle().CompareWithCase("Column6"), "Incorrect column heading");
        Assert(14, a.GetCompare() == &IntCmp, "Compare function should have been IntCmp");
        Assert(15, a.GetWidth() == 100, "Width not correct");

        // The compare functions themselves.
        struct Row
        {
            vekCompareFunction compare;
            const char* a;
            const char* b;
            int expected;
        };
        // The results are exactly -1, 0 or 1. StringCmp ignores case: by character code "apple"
        // would come after "BANANA". IntCmp compares numbers, so 9 comes before 10, which text
        // order would reverse, and "x" ranks above -1, as 0 would. DoubleCmp reads exponents, so
        // 2e3 equals 2000.
        const Row rows[] = {
            {&StringCmp, "apple", "BANANA", -1}, {&StringCmp, "Same", "sAME", 0}, {&StringCmp, "b", "A", 1},
            {&IntCmp, "9", "10", -1},            {&IntCmp, "-3", "-3", 0},        {&IntCmp, "x", "-1", 1},
            {&DoubleCmp, "1.5", "1.25", 1},      {&DoubleCmp, "2e3", "2000", 0},  {&DoubleCmp, "-0.1", "0", -1},
        };
        for (const Row& row : rows) {
            vekString message;
            message.Format("compare \"%s\" with \"%s\": expected %d", row.a, row.b, row.expected);
            // All rows share check 16, so only the message tells which pair failed.
            Assert(16, row.compare(vekString(row.a), vekString(row.b), 0) == row.expected, message);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekListHeadingUTest);
