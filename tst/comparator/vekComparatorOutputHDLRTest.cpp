// The comparator's output queues: replies come back per tag in order; error lines keep
// their shape whatever the message holds (a quote, a line end or a control byte cannot
// end the quoted text or split the line); a client that never collects cannot make the
// queues grow beyond their bounds (the oldest entries are dropped and counted); the data
// filter follows Q() in the report format; a data line writes a zero without sign.

#include "vekComparatorOutputHDLR.h"
#include "vekError.h"
#include "vekToken.h"
#include "vekUTest.h"

#include <string>

// Drives the comparator's output handler directly, without a server or client: each method fills a
// handler of its own, takes the entries back and compares their text or counts. No state passes
// from one method to the next, so their order in Run is free. The check numbers are kept apart by
// range instead: 1 to 10 for the queues, from 20 for error lines, from 40 for the bounds, from 50
// for the filters and from 70 for zeros.
class vekComparatorOutputHDLRTest : public vekUTest
{
public:
    bool Run() override
    {
        TestQueues();
        TestErrorLines();
        TestBounds();
        TestFilters();
        TestZeroWithoutSign();
        return HasPassed();
    }

private:
    void TestQueues()
    {
        vekComparatorOutputHDLR output;
        output.WriteData(vekString("1"), vekString("1,2,4,4,5,6,7,8,9"));
        // Tag 2's reply is put between the two of tag 1, so taking tag 1 has to pass over it and
        // leave it queued.
        output.WriteResponse(vekString("2"), vekString("two"));
        output.WriteResponse(vekString("1"), vekString("second one"));
        vekString line;
        Assert(1, output.TakeResponse(vekString("1"), line), "A queued tag should give its line");
        AssertText(2, line, "# 1,2,4,4,5,6,7,8,9", "Data lines start with \"# \"");
        Assert(3, output.TakeResponse(vekString("1"), line), "The tag's second line should follow");
        AssertText(4, line, "second one", "The second line of tag 1");
        // line still holds "second one" from the take before, so this also shows that a failed
        // take empties the caller's string. The take stands left of && and therefore runs before
        // IsEmpty.
        Assert(5, !output.TakeResponse(vekString("1"), line) && line.IsEmpty(), "Tag 1 should be empty now");
        // "12" contains both queued tags, so a comparison by prefix or part of the text would
        // wrongly find a reply here.
        Assert(6, !output.TakeResponse(vekString("12"), line), "Tag 12 is not tag 1 or 2");
        Assert(7, output.GetReplyCount() == 1, "Tag 2's line should still be queued");
        output.WriteError(vekString("2"), vekError(0, vekString("no error")));
        Assert(8, output.GetReplyCount() == 1, "An error of code 0 queues nothing");
        output.AddUserMessage(vekString("first"));
        output.AddUserMessage(vekString("second"));
        Assert(9, output.TakeUserMessage(line) && line.CompareWithCase("first"), "User messages come oldest first");
        // Both queues still hold something at this point, tag 2's "two" and the user message
        // "second"; otherwise the zero counts below would prove nothing.
        output.Clear();
        Assert(10, output.GetReplyCount() == 0 && output.GetUserMessageCount() == 0, "Clear empties both queues");
    }

    // Corrections leave negative values far below the written decimals; the client reads
    // zero without sign, and every other number as it stands.
    void TestZeroWithoutSign()
    {
        struct Row
        {
            const char* data;
            const char* line;
        };
        // A minus goes only where it starts a number whose digits are all zero: "-.000" becomes
        // ".000", while "-0.000001" and "-10.000" keep theirs. In the third row the minus follows
        // a letter, or the number carries an exponent, and the text stays as it is.
        const Row rows[] = {
            {"X(1.00000), Y(-0.00000), Z(-0.50000)", "# X(1.00000), Y(0.00000), Z(-0.50000)"},
            {"-0.000000,-0,-.000,-0.000001,-10.000", "# 0.000000,0,.000,-0.000001,-10.000"},
            {"1e-0, x-0.0, -0.0e5", "# 1e-0, x-0.0, -0.0e5"},
            {"ER(-0.00000)", "# ER(0.00000)"},
        };
        int check = 70;
        for (const Row& row : rows)
        {
            vekComparatorOutputHDLR output;
            output.WriteData(vekString("1"), vekString(row.data));
            vekString line;
            // The result needs no check: if nothing was queued, line stays empty and the
            // comparison below fails.
            output.TakeResponse(vekString("1"), line);
            AssertText(check++, line, row.line, (std::string("data line of ") + row.data).c_str());
        }
    }

    void TestErrorLines()
    {
        struct Row
        {
            int code;
            const char* message;
            const char* line;
        };
        // The code is padded to at least four digits, so 7 gives 0007 and 12345 keeps all five.
        // Double quotes in the message become single ones. A line end at the close of the message
        // is dropped, while "\r\n" inside it becomes one space, as does a tab.
        const Row rows[] = {
            {4059, "And Again", "! Error(3, 4059, \"And Again\", \"Machine in Error State\")"},
            {7, "short", "! Error(3, 0007, \"short\", \"Machine in Error State\")"},
            {12345, "long code", "! Error(3, 12345, \"long code\", \"Machine in Error State\")"},
            {2012, "bad \"file\".cal", "! Error(3, 2012, \"bad 'file'.cal\", \"Machine in Error State\")"},
            {2015, "Failed to locate file: x.mst\r\n", "! Error(3, 2015, \"Failed to locate file: x.mst\", \"Machine in Error State\")"},
            {2001, "a\")\r\n00001 %\tb", "! Error(3, 2001, \"a') 00001 % b\", \"Machine in Error State\")"},
        };
        // Rows are numbered from 20 and the bounds start at 40, so the table has room for 20 rows
        // before numbers collide.
        int check = 20;
        for (const Row& row : rows)
        {
            // A new handler for each row, because every row uses tag 5 and a leftover line would
            // be taken in place of the next row's.
            vekComparatorOutputHDLR output;
            output.WriteError(vekString("5"), vekError(row.code, vekString(row.message)));
            vekString line;
            output.TakeResponse(vekString("5"), line);
            vekString message;
            message.Format("The error line of code %d", row.code);
            AssertText(check++, line, row.line, message);
        }
    }

    void TestBounds()
    {
        vekComparatorOutputHDLR output;
        const int extra = 5;
        // Each reply's text is its own index, so the first one left tells how many were dropped:
        // with 5 too many, 0 to 4 go and "5" is the oldest.
        for (int i = 0; i < vekComparatorOutputHDLR::MAX_REPLIES + extra; ++i)
            output.WriteResponse(vekString("1"), vekString(i));
        Assert(40, output.GetReplyCount() == vekComparatorOutputHDLR::MAX_REPLIES, "The reply queue should stay at its bound");
        vekString line;
        output.TakeResponse(vekString("1"), line);
        AssertText(41, line, std::to_string(extra).c_str(), "The oldest replies should have been dropped");
        for (int i = 0; i < vekComparatorOutputHDLR::MAX_USER_MESSAGES + extra; ++i)
            output.AddUserMessage(vekString(i));
        Assert(42, output.GetUserMessageCount() == vekComparatorOutputHDLR::MAX_USER_MESSAGES,
               "The user messages should stay at their bound");
        // One counter serves both queues: 5 replies and 5 user messages make 10.
        Assert(43, output.GetDroppedCount() == 2 * extra, "Every dropped entry should be counted");
    }

    void TestFilters()
    {
        vekComparatorOutputHDLR output;
        // Kept to compare addresses later: check 52 expects this very object again, not just
        // another filter of the same type.
        vekDataFilter* invalidFilter = output.GetFilter1();
        Assert(50, invalidFilter == output.GetFilter2() && dynamic_cast<vekIPPInvalidDataFilter*>(invalidFilter),
               "Without Q() both formats should use the invalid-data filter");
        vekTokenCO format;
        format.Add(new vekToken("X", 10));
        format.Add(new vekToken("Q", 13));
        // Only the scan format is set, so the first filter must change while the second, which
        // follows the point format, stays.
        output.SetScanReportFormat(format);
        Assert(51, output.GetFilter1() != invalidFilter && !dynamic_cast<vekIPPInvalidDataFilter*>(output.GetFilter1()),
               "A scan format with Q() should use the plain filter");
        Assert(52, output.GetFilter2() == invalidFilter, "The point format without Q() keeps the invalid-data filter");
        Assert(53, output.GetScanReportTokens().GetCount() == 2 && &output.GetFormat1() != &format,
               "The scan format should be a copy of the tokens");
    }
};

VEK_REGISTER_UTEST(vekComparatorOutputHDLRTest);
