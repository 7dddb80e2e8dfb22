// The library's own error table and the lookups every error table offers.

#include "vekError.h"
#include "vekErrorEntry.h"
#include "vekErrorEntryCO.h"
#include "vekErrorInfoHandler.h"
#include "vekUTest.h"

// Each group builds a new table, which matters most for the last one, since adding rows changes
// the range that the other groups rely on. The checks keep apart three situations that callers
// meet: a code with a row, a code in the range without a row, and a code outside the range.
class vekErrorInfoHandlerUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestRange();
        TestLookups();
        TestFormat();
        TestWidening();
        return HasPassed();
    }

private:
    void TestRange()
    {
        vekErrorInfoHandler table;
        // The range is wider than the rows: only 0 to 3 have one, yet codes up to 100 belong to
        // the table.
        Assert(1, table.GetCount() == 4 && table.GetLowestCode() == 0 && table.GetHighestCode() == 100,
               "The library's table should hold four rows for codes 0 to 100");
        struct Case
        {
            int code;
            bool accepted;
        };
        // Both ends of the range belong to it, so 0 and 100 are accepted and -1 and 101 are not.
        // Accepting a code does not promise a row, as 100 has none.
        const Case cases[] = {{0, true}, {3, true}, {100, true}, {-1, false}, {101, false}, {10000, false}};
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("Code %d should %sbe accepted", c.code, c.accepted ? "" : "not ");
            Assert(2, table.Accepts(vekError(c.code)) == c.accepted, message);
        }
    }

    void TestLookups()
    {
        vekErrorInfoHandler table;
        struct Case
        {
            int code;
            int severity;
            const char* text; // null: no text
        };
        // Severity -1 stands for "no row", both for 50 inside the range and for 101 outside it. A
        // caller who must tell the two apart has to ask Accepts.
        const Case cases[] = {
            {0, 3, "No Error"},
            {1, 3, "Program File Error"},
            {2, 2, "Action would require value to exceed allowable range"},
            {3, 2, "Unable to perform action, application in busy state"},
            {50, -1, nullptr},  // in the range, no row
            {101, -1, nullptr}, // outside the range
        };
        for (const Case& c : cases)
        {
            // The text starts filled to show that a failed lookup leaves it untouched. The
            // manager's GetErrorText differs here: it writes an undefined text in that case.
            vekString text = "unchanged";
            const bool found = table.GetErrorText(vekError(c.code), &text);
            vekString message;
            // The text of a case may be null, which must not reach %s, so a word is put in its
            // place.
            message.Format("Code %d should have severity %d and text \"%s\"", c.code, c.severity, c.text ? c.text : "(none)");
            Assert(10, table.GetSeverity(vekError(c.code)) == c.severity && found == (c.text != nullptr) &&
                           text.CompareWithCase(c.text ? c.text : "unchanged"),
                   message);
        }
        Assert(11, !table.GetErrorText(vekError(1), nullptr), "A null text should answer false");
        Assert(12, table.GetIPPCode(vekError(2)) == 11000 && table.MapCode(2, 7) == 2,
               "The library's table should map to I++ code 11000 and leave codes unchanged");
    }

    void TestFormat()
    {
        vekErrorInfoHandler table;
        struct Case
        {
            int code;
            const char* command;
            const char* expected;
        };
        // A null command gives the same result as an empty one. Code 50 is in the range without a
        // row and gets the unknown text, while 150 is outside and gives an empty text, by which a
        // caller can see that another table should be asked.
        const Case cases[] = {
            {2, "", "2, 0002, \"\", \"Action would require value to exceed allowable range\""},
            {2, nullptr, "2, 0002, \"\", \"Action would require value to exceed allowable range\""},
            {1, "GoTo(X(1))", "3, 0001, \"GoTo(X(1))\", \"Program File Error\""},
            {50, "", "UnKnown Error! 50"},
            {150, "", ""},
        };
        for (const Case& c : cases)
        {
            const vekString text = table.FormatError(vekError(c.code), c.command);
            vekString message;
            message.Format("FormatError of %d should give [%s], not [%s]", c.code, c.expected, text.GetString());
            Assert(20, text.CompareWithCase(c.expected), message);
        }
    }

    void TestWidening()
    {
        vekErrorInfoHandler table;
        // The new table ends at 100, so id 150 is outside until Add raises the limit. && makes
        // sure that Add has run before the range is read.
        Assert(30, table.Add(vekErrorEntry(150, 1, "Beyond")) && table.GetHighestCode() == 150 && table.Accepts(vekError(150)),
               "Adding id 150 should raise the highest code to 150");
        // Lowering the lowest code also moves the number FormatError shows, because that is
        // counted from there.
        table.Add(vekErrorEntry(-5, 1, "Below"));
        Assert(31, table.GetLowestCode() == -5 && table.Accepts(vekError(-5)), "Adding id -5 should lower the lowest code to -5");
        table.Add(vekErrorEntry(60, 2, "Inside"));
        Assert(32, table.GetLowestCode() == -5 && table.GetHighestCode() == 150, "A row inside the range should not change it");
        // 60 - (-5) is 65, so the text shows 0065 although the error's code is still 60. While the
        // lowest code was 0, the same error would have shown 0060.
        Assert(33, table.FormatError(vekError(60), "").CompareWithCase("2, 0065, \"\", \"Inside\""),
               "The number should be the code minus the lowest code");

        vekErrorEntryCO rows;
        rows.Add(vekErrorEntry(500, 1, "Far"));
        table.CopyFrom(rows);
        // The old rows are gone, which is why code 2 now has severity -1, and the highest code has
        // followed the new row from 150 to 500.
        Assert(34, table.GetCount() == 1 && table.GetHighestCode() == 500 && table.GetSeverity(vekError(2)) == -1,
               "CopyFrom should replace the rows and widen the range to the new ones");
    }
};

VEK_REGISTER_UTEST(vekErrorInfoHandlerUTest);
