// The cell-settings collection: indexes of adds, records read back and changed in place,
// removal, the first record of a row, and the record of a (row, column) pair.

#include "vekListItemCO.h"
#include "vekUTest.h"

namespace {

// The patterns are only stored and compared as text here; nothing is matched against them. Each
// text differs from the others, so a mixed-up record is noticed.
const char* const kBool = "^[trueTRUEfalsFALS01]*$";
const char* const kDouble = "^[-+0-9\\.,Ee]*$";
const char* const kInt = "^[-+0-9]*$";
const char* const kText = ".*$";
const char* const kAny = "^.*$";

} // namespace

// Two kinds of number must be kept apart here: the position of a record in the collection, counted
// from 0, and the row number stored in it, which GetIndex answers. The first part uses rows 1 to 5
// at positions 0 to 4, so mixing them up fails a check.
class vekListItemCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekListItemCO items;
        Assert(1, items.GetCount() == 0, "Container should be empty");
        struct Add
        {
            int type;
            const char* pattern;
        };
        const Add adds[] = {{2, kBool}, {1, kDouble}, {1, kDouble}, {0, kInt}, {0, kText}};
        // One record is reused for all the adds, so AddItem must store a copy; otherwise all five
        // entries would show the values of the last one.
        vekListItemInfo record;
        for (int i = 0; i < 5; ++i) {
            record.SetIndex(i + 1);
            record.SetSubItem(1);
            record.SetControlType(adds[i].type);
            record.SetDataPattern(vekString(adds[i].pattern));
            // AddItem answers the position of the new record, 0 to 4 here.
            Assert(2 + i, items.AddItem(record) == i, "AddItem failed");
        }
        Assert(7, items.GetCount() == 5, "Container should not be empty");
        for (int i = 0; i < 5; ++i) {
            const vekListItemInfo copy = *items.GetAt(i);
            // Each record takes four check numbers, from 8 to 11 for the first up to 24 to 27 for
            // the last.
            Assert(8 + 4 * i, copy.GetIndex() == i + 1, "Wrong item returned");
            Assert(9 + 4 * i, copy.GetSubItem() == 1, "Wrong sub item returned");
            Assert(10 + 4 * i, copy.GetControlType() == adds[i].type, "Wrong control type returned");
            AssertText(11 + 4 * i, copy.GetDataPattern(), adds[i].pattern, "Wrong pattern string returned");
        }
        // GetAt gives a pointer to the stored record itself, so the changes below must be seen
        // when position 4 is read again: type 0 becomes 2 and the pattern becomes kBool.
        vekListItemInfo* stored = items.GetAt(4);
        Assert(28, stored != nullptr, "Returned item is null");
        if (stored != nullptr) {
            Assert(29, stored->GetIndex() == 5, "Wrong item returned");
            Assert(30, stored->GetSubItem() == 1, "Wrong sub item returned");
            stored->SetControlType(2);
            stored->SetDataPattern(vekString(kBool));
        }
        const vekListItemInfo changed = *items.GetAt(4);
        Assert(31, changed.GetControlType() == 2, "Wrong control type returned");
        AssertText(32, changed.GetDataPattern(), kBool, "Wrong pattern string returned");
        // The records behind the removed one move down, so position 0 now holds row 2.
        items.RemoveAt(0);
        Assert(33, items.GetCount() == 4, "Item not removed");
        Assert(34, items.GetAt(0)->GetIndex() == 2, "Item postion not changed");
        Assert(35, items.GetAt(0)->GetSubItem() == 1, "Item postion not changed");
        // Going from the end keeps the positions still to be removed unchanged.
        for (int i = items.GetCount() - 1; i >= 0; --i)
            items.RemoveAt(i);
        Assert(36, items.IsEmpty(), "Container is not empty");
        for (int i = 0; i < 10; ++i) {
            vekListItemInfo r;
            r.SetIndex(i + 10);
            r.SetSubItem(i + 1);
            items.AddItem(r);
        }
        // IndexOfRow takes a row number and answers a position: rows 10 to 19 are at positions 0
        // to 9, so row 15 gives 5, and row 0, which is not held, gives -1.
        Assert(37, items.IndexOfRow(0) == -1, "Wrong position returned");
        Assert(38, items.IndexOfRow(10) == 0, "Wrong position returned");
        Assert(39, items.IndexOfRow(15) == 5, "Wrong position returned");
        Assert(40, items.IndexOfRow(19) == 9, "Wrong position returned");

        items.Reset();
        // Fills 30 records, rows 1 to 10 with columns 0 to 2. The settings depend on the column
        // alone, so a lookup that confuses columns gets a wrong type.
        for (int item = 1; item <= 10; ++item) {
            const Add cells[] = {{2, kBool}, {1, kText}, {0, kAny}};
            for (int sub = 0; sub < 3; ++sub) {
                vekListItemInfo r;
                r.SetIndex(item);
                r.SetSubItem(sub);
                r.SetControlType(cells[sub].type);
                r.SetDataPattern(vekString(cells[sub].pattern));
                items.AddItem(r);
            }
        }
        struct Lookup
        {
            int item;
            int sub;
            int type;
            const char* pattern;
            const char* typeMessage;
            const char* patternMessage;
        };
        const Lookup lookups[] = {
            {1, 0, 2, kBool, "Expected toggle button control to be set", "Expected bool data pattern to be set"},
            {2, 1, 1, kText, "Expected combo box control to be set", "Expected string data pattern to be set"},
            {6, 2, 0, kAny, "Expected edit box control to be set", "Expected data pattern to be set"},
            {9, 0, 2, kBool, "Expected toggle button control to be set", "Expected bool data pattern to be set"},
        };
        // Three checks for each of the four lookups use the numbers 41 to 52, so a further lookup
        // would run into 53 below.
        int check = 41;
        for (const Lookup& l : lookups) {
            vekListItemInfo out;
            Assert(check++, items.Find(l.item, l.sub, out), "Did not find subitem");
            Assert(check++, out.GetControlType() == l.type, l.typeMessage);
            AssertText(check++, out.GetDataPattern(), l.pattern, l.patternMessage);
        }
        vekListItemInfo out;
        // Row 11 and column 3 are each just past the last one held.
        Assert(53, !items.Find(11, 0, out), "a row that is not held was found");
        Assert(54, !items.Find(1, 3, out), "a column that is not held was found");
        // A row and column of -1 are expected to raise three asserts, besides answering false.
        SetExpectedAsserts(3);
        Assert(55, !items.Find(-1, -1, out), "row -1 was found");
        CheckExpectedAsserts(56);
        // The 30 records are at positions 0 to 29, so 30 is the first one outside; GetAt answers
        // null there and for -1.
        Assert(58, items.GetAt(-1) == nullptr && items.GetAt(30) == nullptr, "an index outside answered a record");
        items.Reset();
        Assert(57, items.IsEmpty(), "Container not empty after Reset");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekListItemCOUTest);
