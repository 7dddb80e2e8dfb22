// A cell's settings: fields, defaults and copies (of copies).

#include "vekListItemInfo.h"
#include "vekUTest.h"

// Checks that a vekListItemInfo gives back what its setters were given, that a new one holds the
// expected defaults, and that copy construction keeps the values. Run uses separate records, so a
// value set for one check cannot satisfy another. The last three form a chain: e is filled, f is
// copied from e and g from f, and CheckCopy puts the same questions to both copies.
class vekListItemInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekListItemInfo a;
        a.SetIndex(1);
        a.SetSubItem(1);
        a.SetTextColour(0xffffff);
        a.SetBkgndColour(255);
        a.SetControlType(0);
        a.SetDataPattern(vekString(".*$"));
        Assert(1, a.GetIndex() == 1, "Index not set");
        Assert(2, a.GetSubItem() == 1, "SubItem not set");
        Assert(3, a.GetTextColour() == 0xffffff, "Text colour not set");
        Assert(4, a.GetBkgndColour() == 255, "Bkgnd colour not set");
        Assert(5, a.GetControlType() == 0, "Control type not set");
        // The check needs a non-zero answer, so CompareWithCase is read as "equal" here, the
        // reverse of strcmp.
        Assert(6, a.GetDataPattern().CompareWithCase(".*$"), "Data pattern not set");
        vekListItemInfo b;
        Assert(7, b.GetControlType() == 0, "Control type should be Edit box");
        b.SetControlType(1);
        Assert(8, b.GetControlType() == 1, "Control type should be combo box");
        b.SetControlType(2);
        Assert(9, b.GetControlType() == 2, "Control type should be toggle button");
        vekListItemInfo c;
        Assert(10, c.GetControlType() == 0, "Control type should be edit box");
        Assert(11, c.GetDataPattern().CompareWithCase("^.*$"), "Data pattern should be Any");
        // Number 32 is the first one free: the two CheckCopy calls below use 14 to 31.
        Assert(32, c.GetIndex() == -1 && c.GetSubItem() == 0, "a new record is not row -1, column 0");
        vekListItemInfo d;
        SetExpectedAsserts(2);
        d.SetIndex(-1);
        d.SetSubItem(-1);
        CheckExpectedAsserts(12);
        SetExpectedAsserts(2);
        d.SetDataPattern(vekString(""));
        d.SetDataPattern(vekString(" "));
        CheckExpectedAsserts(13);

        vekListItemInfo e;
        e.SetIndex(1);
        e.SetSubItem(3);
        e.SetTextColour(0xc000);
        e.SetBkgndColour(0xff0000);
        e.SetControlType(1);
        vekStringArray values;
        values.Add(vekString("TestValue1"));
        values.Add(vekString("TestValue2"));
        values.Add(vekString("TestValue3"));
        e.SetComboValues(values);
        vekListItemInfo f(e);
        // One call uses nine check numbers, 14 to 22 here, so the next call starts at 23.
        CheckCopy(14, f, values);
        vekListItemInfo g(f);
        CheckCopy(23, g, values);
        return HasPassed();
    }

private:
    // The expected numbers repeat what Run sets on e and must change with it. The data pattern is
    // not set there, so the default is expected.
    void CheckCopy(int first, const vekListItemInfo& copy, const vekStringArray& values)
    {
        Assert(first, copy.GetIndex() == 1, "Index not copied");
        Assert(first + 1, copy.GetSubItem() == 3, "SubItem not copied");
        Assert(first + 2, copy.GetTextColour() == 0xc000, "Text colour not copied");
        Assert(first + 3, copy.GetBkgndColour() == 0xff0000, "Bkgnd colour not copied");
        Assert(first + 4, copy.GetControlType() == 1, "Control type not copied");
        Assert(first + 5, copy.GetDataPattern().CompareWithCase("^.*$"), "Data pattern not set");
        // The bound matches the three values Run adds; the last one is check first + 8.
        for (int i = 0; i < 3; ++i)
            Assert(first + 6 + i, copy.GetComboValues().GetString(i).CompareWithCase(values.GetString(i).GetString()),
                   "Wrong combo box value");
    }
};

VEK_REGISTER_UTEST(vekListItemInfoUTest);
