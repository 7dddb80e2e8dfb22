// The metrology error table: its seven rows, a row added from outside its range, texts and
// severities by code, and the I++ error numbers of its codes.

#include "vekError.h"
#include "vekErrorEntry.h"
#include "vekMetrologyErrHandler.h"
#include "vekString.h"
#include "vekUTest.h"

// Tries the error table in two states: one handler with a row added and a second, untouched one.
// Looking up a text needs a row for the code, while the I++ number is also given for codes in the
// range that have none.
class vekMetrologyErrHandlerUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMetrologyErrHandler h;
        Assert(1, h.GetCount() == 7, "Count wrong");
        h.Add(vekErrorEntry(1, 2, "Error Hint"));
        Assert(2, h.GetCount() == 8, "CMM errors are incorrect size");
        vekString text;
        Assert(3, h.GetErrorText(vekError(1), &text) && text.CompareWithCase("Error Hint"), "Error string incorrect");
        Assert(4, h.GetSeverity(vekError(1)) == 2, "Error severity incorrect");
        Assert(5, h.MapToIPPError(vekError(7001)) == 11507, "Error ID incorrect");

        struct Case
        {
            int32_t code;
            int32_t ipp;
        };
        // 7007 has no row, as check 21 shows, and still maps to 11000, the number 7000 and 7999
        // get too.
        const Case cases[] = {{7000, 11000}, {7001, 11507}, {7002, 10509}, {7004, 10509}, {7006, 10509}, {7007, 11000}, {7999, 11000}};
        int check = 10;
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("Code %d should map to the I++ error %d, was %d", c.code, c.ipp, h.GetIPPCode(vekError(c.code)));
            Assert(check++, h.GetIPPCode(vekError(c.code)) == c.ipp, message);
        }
        // A new handler, since h already carries the added row for code 1.
        vekMetrologyErrHandler fresh;
        // GetErrorText has to come first in the condition, as it fills the text compared next.
        Assert(20, fresh.GetErrorText(vekError(7005), &text) && text.CompareWithCase("Scan of zero length not allowed") &&
                       fresh.GetSeverity(vekError(7005)) == 2,
               "Row 7005 should hold its text with severity 2");
        Assert(21, !fresh.GetErrorText(vekError(7007), &text) && fresh.Accepts(vekError(7999)) && !fresh.Accepts(vekError(8000)),
               "7007 is not a row, and the range should end at 7999");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMetrologyErrHandlerUTest);
