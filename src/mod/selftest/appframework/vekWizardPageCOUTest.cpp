// The wizard-page collection: copies in order, index checks, reset, maximum size and count
// set directly; growth by 20 keeping the pages; removal (also of indexes outside it); the
// alternative flag's text and picture.

#include "vekUTest.h"
#include "vekWizardPageCO.h"

// Fills wizard-page collections with named pages and reads the names back by index to see that
// each page is still where it belongs. Run tries the basic calls in sequence on one collection,
// each step starting from the count the last one left. The growth and removal tests then start
// with empty collections of their own, and the last test works on single pages without a
// collection.
class vekWizardPageCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekWizardPageCO pages;
        vekWizardPage page1;
        vekWizardPage page2;
        page1.SetName(vekString("ThisIsPage1"));
        page2.SetName(vekString("ThisIsPage2"));
        Assert(1, pages.IsEmpty(), "PageCO should be empty");
        pages.Add(page1);
        pages.Add(page2);
        Assert(2, !pages.IsEmpty(), "PageCO shouldn't be empty");
        Assert(3, pages.GetCount() == 2, "Page count wrong");
        Assert(4, !pages.IsValidIndex(-1), "IsValidIndex(-1) should have failed");
        // Two pages are held, so the valid indexes are 0 and 1.
        Assert(5, !pages.IsValidIndex(3), "IsValidIndex(3) should have failed");
        Assert(6, pages.IsValidIndex(0), "IsValidIndex(0) should have passed");
        AssertText(7, pages.GetAt(1).GetName(), "ThisIsPage2", "Access Page failed");
        AssertText(8, pages[0].GetName(), "ThisIsPage1", "[] failed");
        pages.Reset();
        Assert(9, pages.IsEmpty(), "Reset() or IsEmpty() failed");
        pages.SetMaxSize(500);
        Assert(10, pages.GetMaxSize() == 500, "SetMaxSize() or GetMaxSize() failed");
        // The count becomes 20 with no page added by hand, and Shrink then takes it to 10. The
        // maximum of 500 set before leaves ample room.
        pages.InitialiseElement(20);
        Assert(11, pages.GetCount() == 20, "InitialiseElement() or GetCount() failed");
        pages.Shrink(10);
        Assert(12, pages.GetCount() == 10, "Shrink() or GetCount() failed");

        TestGrowth();
        TestRemoval();
        TestAlternative();
        return HasPassed();
    }

private:
    // Used both to fill a collection and to work out the expected names, so Named(5) is Page5 on
    // both sides of a comparison.
    static vekString Named(int i)
    {
        vekString name;
        name.Format("Page%d", i);
        return name;
    }

    void TestGrowth()
    {
        vekWizardPageCO pages;
        for (int i = 0; i < 20; ++i) {
            vekWizardPage page;
            page.SetName(Named(i));
            page.SetID(i);
            // Add answers a zero-based index, so in a collection filled from empty it equals the
            // loop counter.
            Assert(13, pages.Add(page) == i, "Add should answer the index of the copy");
        }
        Assert(14, pages.GetStorageSize() == 20, "the first page should make room for 20 pages");
        vekWizardPage last;
        last.SetName(Named(20));
        pages.Add(last);
        // The storage grows by a whole block: 20 pages fill the first one exactly, and the next
        // page takes it to 40, not 21. The maximum size moves along with it.
        Assert(15, pages.GetStorageSize() == 40 && pages.GetMaxSize() == 40,
               "the 21st page should grow the storage to 40 pages");
        // All 21 names are read again, since growing must carry the old pages over as well as
        // store the new one.
        for (int i = 0; i <= 20; ++i)
            AssertText(16, pages[i].GetName(), Named(i).GetString(), "a page changed when the storage grew");
        // Adding a page of the collection itself while it grows copies it first.
        for (int i = 21; i < 40; ++i)
            pages.Add(pages[0]);
        // The 21 named pages and 19 copies of page 0 fill all 40 places, so this call must grow
        // the storage while its argument still refers to a page inside it. The result lands at
        // index 40.
        pages.Add(pages[5]);
        AssertText(17, pages[40].GetName(), "Page5", "a page of the collection added while it grew was lost");
    }

    void TestRemoval()
    {
        vekWizardPageCO pages;
        for (int i = 0; i < 3; ++i) {
            vekWizardPage page;
            page.SetName(Named(i));
            pages.Add(page);
        }
        // An index outside the pages changes nothing (a negative one removed the last page).
        for (int index : {-1, -20, 3, 1000}) {
            pages.RemoveAt(index);
            vekString message;
            message.Format("RemoveAt(%d) changed the collection", index);
            Assert(18, pages.GetCount() == 3, message.GetString());
            // The last page is the one read, as it would be missing or changed if any page had
            // been removed.
            AssertText(19, pages[2].GetName(), "Page2", message.GetString());
        }
        // Removal closes the gap, so every later page moves down by one and an index kept from
        // before no longer names the same page.
        pages.RemoveAt(0);
        Assert(20, pages.GetCount() == 2, "RemoveAt(0) should leave two pages");
        AssertText(21, pages[0].GetName(), "Page1", "the former page 1 should be page 0");
        AssertText(22, pages[1].GetName(), "Page2", "the former page 2 should be page 1");
        AssertText(23, pages.GetAt(-1).GetName(), "", "an index outside the pages should give a blank page");
    }

    void TestAlternative()
    {
        vekWizardPage page;
        page.SetName(vekString("Name"));
        page.SetSecondText(vekString("Second"));
        Assert(24, page.GetPicture() == 312 && !page.IsAlternative(), "a new page shows picture 312");
        // The flag only selects what is shown. The name stays stored beside the second text, which
        // is why clearing the flag brings it back with picture 312.
        page.SetAlternative();
        AssertText(25, page.GetDisplayText(), "Second", "the alternative page should show its second text");
        Assert(26, page.GetPicture() == 308, "the alternative page should show picture 308");
        page.ClearAlternative();
        AssertText(27, page.GetDisplayText(), "Name", "the cleared page should show its name");
        Assert(28, page.GetPicture() == 312, "the cleared page should show picture 312");
        page.SetState(3);
        Assert(29, !page.IsClear(), "a page with a state is not clear");
        vekWizardPage copy;
        // Declaring the copy first makes this line run the assignment operator; a declaration with
        // an initialiser would run the copy constructor. A new page has picture 312 too, so the
        // state 3 and the second text are what show that fields were copied.
        copy = page;
        Assert(30, copy.GetState() == 3 && copy.GetPicture() == 312, "assignment should copy every field");
        AssertText(31, copy.GetSecondText(), "Second", "assignment should copy the second text");
    }
};

VEK_REGISTER_UTEST(vekWizardPageCOUTest);
