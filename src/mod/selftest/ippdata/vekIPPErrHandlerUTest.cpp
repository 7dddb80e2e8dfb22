// The I++ error table: its 72 rows with the texts and severity classes of the I++ error
// list, a row added below the range, and codes that map onto themselves.

#include "vekError.h"
#include "vekErrorEntry.h"
#include "vekIPPErrHandler.h"
#include "vekString.h"
#include "vekUTest.h"

// CheckTable and CheckRows each build their own handler, so the row of code 1 that CheckTable adds
// does not upset the range test at the end of CheckRows.
class vekIPPErrHandlerUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckTable();
        CheckRows();
        return HasPassed();
    }

private:
    void CheckTable()
    {
        vekIPPErrHandler handler;
        Assert(1, handler.GetCount() == 72, "Count wrong");
        // Code 1 lies far below the I++ codes, so the two lookups that follow show that an added
        // row is found outside their range and answers with its own text and severity.
        handler.Add(vekErrorEntry(1, 2, "my error"));
        Assert(2, handler.GetCount() == 73, "IPP errors are incorrect size");
        vekString text;
        handler.GetErrorText(vekError(1), &text);
        AssertText(3, text, "my error", "Error string incorrect");
        Assert(4, handler.GetSeverity(vekError(1)) == 2, "Error severity incorrect");
        Assert(5, handler.MapToIPPError(vekError(10000)) == 10000, "Error ID incorrect");
    }

    // Rows of every severity class, the first and the last, and rows listed out of order.
    void CheckRows()
    {
        struct Row
        {
            int code;
            int severity;
            const char* text;
        };
        const Row rows[] = {
            {10000, 0, "Buffer full"},
            {10004, 2, "Reserved"},
            {10502, 3, "Incorrect arguments"},
            {10503, 9, "Controller communications failure"},
            {10504, 1, "Argument out of range"},
            {10509, 3, "Bad Argument"},
            {10510, 3, "Bad property"},
            {11014, 3, "No calibration part defined"},
            {11505, 2, "Tool not alignable"},
            {12500, 3, "Machine limit encountered [Move Out Of Limits]"},
            {12503, 9, "Scale read head failure"},
            {12521, 3, "Client Write not enabled"},
        };
        vekIPPErrHandler handler;
        // Twelve rows take two numbers each, 10 to 33, and the fixed numbers below start at 40.
        // Three more rows would still fit; a fourth would use 40 and 41 a second time.
        int check = 10;
        for (const Row& row : rows)
        {
            vekString text;
            const bool found = handler.GetErrorText(vekError(row.code), &text);
            const int severity = handler.GetSeverity(vekError(row.code));
            vekString message;
            message.Format("Code %d should be \"%s\" of severity %d; is \"%s\" of severity %d", row.code, row.text, row.severity,
                           text.GetString(), severity);
            Assert(check++, found && text.CompareWithCase(row.text) && severity == row.severity, message);
            Assert(check++, handler.MapToIPPError(vekError(row.code)) == row.code, "An I++ code should map onto itself");
        }
        vekString text;
        // 10016 lies between the lowest and the highest code, so this tests a gap inside the range
        // and not its ends. An unknown code is told by the false result of the text lookup and by
        // severity -1.
        Assert(40, !handler.GetErrorText(vekError(10016), &text) && handler.GetSeverity(vekError(10016)) == -1,
               "Code 10016 is no I++ error and should have no row");
        Assert(41, handler.GetLowestCode() == 10000 && handler.GetHighestCode() == 12521, "The range should be 10000 to 12521");
        // The line holds the severity, the code in four digits without its leading 1 (10501 gives
        // 0501), then the command and the text in quotes.
        const vekString line = handler.FormatError(vekError(10501), "GoTo");
        Assert(42, line.CompareWithCase("3, 0501, \"GoTo\", \"Unsupported command\""),
               "The error response of 10501 should be 3, 0501, \"GoTo\", \"Unsupported command\"");
    }
};

VEK_REGISTER_UTEST(vekIPPErrHandlerUTest);
