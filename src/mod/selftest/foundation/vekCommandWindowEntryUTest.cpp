// Rows of the command log: the default columns and their time, bare rows, columns by
// index, further time stamps and copies of string arrays.

#include "vekCommandWindowEntry.h"
#include "vekPattern.h"
#include "vekUTest.h"

#include <cstring>
#include <string>

// Takes one default row through setting, stamping and reading its columns, then looks at a bare
// row and at one built from an array. The default row is changed step by step, so later
// expectations include earlier edits, such as "Command" in column 1.
class vekCommandWindowEntryUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The anchors make the whole text count. Only the shape is tested, so digits like
        // 99:99:99.999 would match as well.
        vekPattern time("^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\.[0-9][0-9][0-9]$");

        vekCommandWindowEntry row;
        Assert(1, row.GetCount() == 4, "A new row should have four columns");
        Assert(2, SameText(row.GetColumn(0), "---") && SameText(row.GetColumn(1), "---") && SameText(row.GetColumn(2), "---"),
               "The first three columns of a new row should be \"---\"");
        Assert(3, time.Match(row.GetColumn(3)), "The last column of a new row should be a time hh:mm:ss.mmm");

        row.SetColumn(1, "Command");
        Assert(10, SameText(row.GetColumn(1), "Command") && row.GetCount() == 4, "SetColumn should replace one column");
        // 4 is the first index past the end, and setting it must not append a column.
        row.SetColumn(4, "x");
        row.SetColumn(-1, "x");
        Assert(11, row.GetCount() == 4 && row.GetColumn(4).IsEmpty() && row.GetColumn(-1).IsEmpty(),
               "Columns outside 0 to 3 should be neither set nor read");

        row.StampTime();
        Assert(20, row.GetCount() == 5 && time.Match(row.GetString(4)), "StampTime should append a time column");

        // A column read in place: its own bytes and length, NULs included; "" and 0 outside.
        vekString withNul;
        // The length is passed explicitly, because text measured up to its first NUL would be just
        // "a".
        withNul.Assign("a\0b", 3);
        row.SetColumn(2, withNul);
        struct InPlace
        {
            int column;
            const char* expected;
            int length;
        };
        // Index 4 exists by now, added by StampTime, yet ColumnText is expected to treat it as
        // outside the four columns.
        const InPlace inPlace[] = {{1, "Command", 7}, {2, "a\0b", 3}, {4, "", 0}, {-1, "", 0}};
        for (const InPlace& want : inPlace) {
            // Starts at -1, so a call that leaves the length untouched cannot pass for an empty
            // column.
            int length = -1;
            const char* text = row.ColumnText(want.column, length);
            const vekString* item = row[want.column];
            // Equal addresses prove that the text is the column's own storage and not a copy.
            // Outside columns have no such item to compare with.
            const bool own = want.length == 0 || (item != nullptr && text == item->GetString());
            // The length is compared before memcmp reads that many bytes. The one byte more covers
            // the closing NUL, so the empty text is checked too.
            Assert(12, own && length == want.length && std::memcmp(text, want.expected, static_cast<size_t>(want.length) + 1) == 0,
                   ("ColumnText(" + std::to_string(want.column) + ") should give the column's own " + std::to_string(want.length)
                    + " bytes, gives " + std::to_string(length)).c_str());
        }

        // The argument true leaves out the default columns, so even index 0 lies outside.
        vekCommandWindowEntry bare(true);
        Assert(30, bare.GetCount() == 0, "A bare row should have no columns");
        bare.SetColumn(0, "x");
        Assert(31, bare.GetCount() == 0 && bare.GetColumn(0).IsEmpty(), "Setting a column a bare row lacks should do nothing");
        int bareLength = -1;
        Assert(32, *bare.ColumnText(0, bareLength) == 0 && bareLength == 0, "A column a bare row lacks should read as \"\" in place");

        vekStringArray columns;
        columns.Add("a");
        columns.Add("b");
        const vekCommandWindowEntry copy(columns);
        Assert(40, copy.GetCount() == 2 && SameText(copy.GetColumn(0), "a") && SameText(copy.GetColumn(1), "b"),
               "A row copied from a string array should hold its items");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCommandWindowEntryUTest);
