// The dialog template: bitmap name, title and the three list-image ids, and copying templates
// (a blank bitmap or name pattern keeps the target's; the names flag and the rectangle are the
// target's own).

#include "vekDlgTemplate.h"
#include "vekUTest.h"

#include <memory>

// The checks in Run build on each other: template e is filled, copied into d, then overwritten
// twice, so a step moved elsewhere would meet other contents. The two helpers use templates of
// their own and can run in any order.
class vekDlgTemplateUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekDlgTemplate e(vekString("BITMAP"), vekString("TITLE"));
        // The ids are given in the order list, small list, state. Three different numbers make a
        // swapped pair visible: 300 must come back as the small list id and 200 as the state id.
        e.SetImageIDs(100, 300, 200);
        Assert(1, e.GetBitmap().CompareWithCase("BITMAP"), "Bitmap not set");
        Assert(2, e.GetTitle().CompareWithCase("TITLE"), "Title not set");
        Assert(3, e.GetListImageID() == 100, "list images id not set");
        Assert(4, e.GetSmallListImageID() == 300, "small list images id not set");
        Assert(5, e.GetStateImageID() == 200, "list state images id not set");

        // Braces are needed: with parentheses this line would declare a function named d instead
        // of a template.
        vekDlgTemplate d{vekString(), vekString()};
        d.Assign(e);
        Assert(6, d.GetBitmap().CompareWithCase("BITMAP"), "Bitmap not set");
        Assert(7, d.GetTitle().CompareWithCase("TITLE"), "Title not set");
        Assert(8, d.GetListImageID() == 100, "list images id not set");
        Assert(9, d.GetStateImageID() == 200, "list state images id not set");

        {
            // The source is destroyed at the end of this block, before e is checked, so e must
            // hold texts of its own and not refer to those of the source.
            auto second = std::make_unique<vekDlgTemplate>(vekString("BITMAP2"), vekString("TITLE2"));
            e.Assign(*second);
        }
        Assert(10, e.GetBitmap().CompareWithCase("BITMAP2"), "Bitmap not set");
        Assert(11, e.GetTitle().CompareWithCase("TITLE2"), "Title not set");
        // The source never had image ids, so Assign has replaced 100 and 200 by unset ones.
        // Reading them answers 0 and is expected to raise two asserts, which must be announced
        // before the reads.
        SetExpectedAsserts(2);
        Assert(12, e.GetListImageID() == 0, "list images id not set");
        Assert(13, e.GetStateImageID() == 0, "list state images id not set");
        CheckExpectedAsserts(14);

        {
            auto third = std::make_unique<vekDlgTemplate>(vekString("BITMAP3"), vekString("TITLE3"));
            e.Assign(*third);
        }
        // Set after the Assign, which would otherwise replace these ids by those of the source.
        e.SetImageIDs(333, 222, 3333);
        Assert(15, e.GetBitmap().CompareWithCase("BITMAP3"), "Bitmap not set");
        Assert(16, e.GetTitle().CompareWithCase("TITLE3"), "Title not set");
        Assert(17, e.GetListImageID() == 333, "list images id not set");
        Assert(18, e.GetStateImageID() == 3333, "list state images id not set");
        Assert(19, e.GetSmallListImageID() == 222, "small list images id not set");

        TestBlankSource();
        TestValueConstructorAndSize();
        return HasPassed();
    }

private:
    // A source with a blank bitmap and no name pattern keeps the target's; the names flag and
    // the rectangle stay the target's; everything else is the source's.
    void TestBlankSource()
    {
        // The target gets a value for everything that must survive the copy (bitmap, names flag,
        // rectangle) and for the title and key, which must be replaced.
        vekDlgTemplate target(vekString("KEEP"), vekString("OLD"));
        target.SetNamesFlag(true);
        target.SetRectangle(platform::Rect{1, 2, 3, 4});
        target.SetKey(vekString("OldKey"));
        vekDlgTemplate source(7, vekString("Save Master Data"), 3);
        source.SetKey(vekString("MasterData"));
        source.SetTag(5);
        // A template made from bitmap and title starts with flag B set, as check 25 shows, so only
        // false proves that the flag was copied to the target.
        source.SetFlagB(false);
        source.SetValue2(9);
        target.Assign(source);
        Assert(20, target.GetBitmap().CompareWithCase("KEEP"), "a blank bitmap replaced the target's");
        // The target never sets a pattern, so this is the one its constructor gave it.
        Assert(21, target.GetNamePatternText().CompareWithCase("[-a-zA-Z0-9_]"),
               "a source without a name pattern replaced the target's");
        Assert(22, target.GetTitle().CompareWithCase("Save Master Data") && target.GetKey().CompareWithCase("MasterData")
                       && target.GetMode() == 3 && target.GetValue() == 7,
               "title, key, mode or value were not copied");
        Assert(23, target.GetTag() == 5 && !target.GetFlagB() && target.GetValue2() == 9, "tag, flag B or value 2 not copied");
        Assert(24, target.GetNamesFlag() && target.GetRectangle() == platform::Rect{1, 2, 3, 4},
               "the names flag or the rectangle were copied");
    }

    void TestValueConstructorAndSize()
    {
        vekDlgTemplate plain(vekString("B"), vekString("T"));
        Assert(25, plain.GetMode() == -1 && plain.GetFlagB() && !plain.GetFlagA() && plain.HasNamePattern(),
               "a new template's mode is not -1, flag B not set or it has no name pattern");
        vekDlgTemplate valued(4, vekString("T"), 2);
        Assert(26, !valued.HasNamePattern() && !valued.HasBitmap() && valued.GetMode() == 2 && valued.GetValue() == 4,
               "the (value, title, mode) template has a name pattern or a bitmap, or lost its value or mode");
        // A height of 0 stands for the width, so (30, 0) gives 30 by 30, while (30, 12) keeps its
        // 12.
        valued.SetSize(30, 0);
        Assert(27, valued.GetWidth() == 30 && valued.GetHeight() == 30, "a size without height is not square");
        valued.SetSize(30, 12);
        Assert(28, valued.GetHeight() == 12, "the height was not taken");
        // The template was made without a pattern, so the matcher must come from this text: "q"
        // fits [a-z] and "7" does not.
        valued.SetNamePattern(vekString("[a-z]"));
        Assert(29, valued.GetNamePattern().Match("q") && !valued.GetNamePattern().Match("7"),
               "the name pattern was not compiled anew");
    }
};

VEK_REGISTER_UTEST(vekDlgTemplateUTest);
