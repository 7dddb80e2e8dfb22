// The heading collection: copies in order, growth by 32, replacing, inserting, removing, reset.

#include "vekListHeadingCO.h"
#include "vekUTest.h"

// One collection is carried through all the steps, so the expected index of a heading depends on
// every insert and removal before it. The headings outside serve as sources only: changing one has
// no effect on the collection until it is passed in again.
class vekListHeadingCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekListHeading h1(vekString("Heading1"), nullptr, 100);
        vekListHeading h2(vekString("Heading2"), &StringCmp, 50);
        vekListHeading h3(vekString("Heading3"), nullptr, -1);
        vekListHeading h4(vekString("Heading4"), &DoubleCmp, 0);
        vekListHeading h5(vekString("Heading5"), &IntCmp, 20);
        vekListHeadingCO headings;
        Assert(1, headings.IsEmpty(), "HeadingCO should be empty");
        Assert(2, headings.GetMaxSize() == 0, "Max size should be zero");
        for (const vekListHeading* h : {&h1, &h2, &h3, &h4, &h5})
            headings.Add(*h);
        Assert(3, headings.GetCount() == 5, "HeadingCO count should be 5");
        // Room is made in steps of 32, so the first five headings already give a maximum of 32,
        // while the count is 5.
        Assert(4, headings.GetMaxSize() == 32, "Max size not set");
        // Headings 1 and 3 were made with a null compare function and must answer StringCmp, hence
        // three StringCmp entries at the start.
        const vekCompareFunction compares[] = {&StringCmp, &StringCmp, &StringCmp, &DoubleCmp, &IntCmp};
        const char* names[] = {"StringCmp", "StringCmp", "StringCmp", "DoubleCmp", "IntCmp"};
        for (int i = 0; i < 5; ++i) {
            vekString message;
            message.Format("Expected compare function to be %s", names[i]);
            Assert(5 + i, headings.GetAt(i).GetCompare() == compares[i], message);
        }
        AssertText(10, headings.GetAt(3).GetTitle(), "Heading4", "Incorrect heading returned for index [3]");
        AssertText(11, headings.GetAt(4).GetTitle(), "Heading5", "Incorrect heading returned for index [4]");
        const int widths[] = {100, 50, -1, 0, 20};
        for (int i = 0; i < 5; ++i) {
            vekString message;
            message.Format("Incorrect width returned from index [%d]", i);
            Assert(12 + i, headings.GetAt(i).GetWidth() == widths[i], message);
        }
        // The stored heading is a copy, so the new function reaches index 0 only through SetAt.
        h1.SetCompare(&IntCmp);
        headings.SetAt(0, h1);
        Assert(17, headings.GetAt(0).GetCompare() == &IntCmp, "Failed to update heading at index [0]");
        h2.SetCompare(&DoubleCmp);
        headings.SetAt(1, h2);
        Assert(18, headings.GetAt(1).GetCompare() == &DoubleCmp, "Failed to update heading at index [1]");
        h3.SetCompare(&StringCmp);
        headings.SetAt(2, h3);
        Assert(19, headings.GetAt(2).GetCompare() == &StringCmp, "Failed to update heading at index [2]");
        vekListHeading n(vekString("NewHeading"), &DoubleCmp, 20);
        // Inserting at 0 moves the other headings up by one: Heading1 is now at 1 and Heading5 at
        // 5.
        headings.Insert(n, 0);
        Assert(20, headings.GetCount() == 6, "Count not increased after insert");
        AssertText(21, headings.GetAt(0).GetTitle(), "NewHeading", "Incorrect heading at index [0]");
        // The same object is used again with another title; the heading inserted before keeps
        // "NewHeading". The order becomes NewHeading, Heading1, Heading2, Heading3, NewHeading2,
        // Heading4, Heading5.
        n.SetTitle(vekString("NewHeading2"));
        headings.Insert(n, 4);
        Assert(22, headings.GetCount() == 7, "Count not increased after insert");
        AssertText(23, headings.GetAt(4).GetTitle(), "NewHeading2", "Incorrect heading at index [4]");
        headings.Remove(0);
        Assert(24, headings.GetCount() == 6, "Count not decreased after Remove");
        AssertText(25, headings.GetAt(0).GetTitle(), "Heading1", "Wrong heading returned after Remove");
        // After the first removal NewHeading2 is at 3 and Heading4 at 4, so this removes Heading4
        // and Heading5 moves down from 5 to 4.
        headings.Remove(4);
        Assert(26, headings.GetCount() == 5, "Count not decreased after Remove");
        AssertText(27, headings.GetAt(4).GetTitle(), "Heading5", "Wrong heading returned after Remove");
        // Indexes outside the collection are ignored on removal, and GetAt answers a heading with
        // an empty title for them.
        headings.Remove(-1);
        headings.Remove(99);
        Assert(29, headings.GetCount() == 5 && headings.GetAt(99).GetTitle().IsEmpty(),
               "an index outside the collection changed it or answered a heading");
        headings.Reset();
        Assert(28, headings.IsEmpty(), "Size should have been 0 after reset");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekListHeadingCOUTest);
