// The I++ data module's error table: twelve rows of severity 2, a row added below the
// range, and the mapping of its codes onto the I++ errors.

#include "vekError.h"
#include "vekErrorEntry.h"
#include "vekIPPUtilsErrHandler.h"
#include "vekString.h"
#include "vekUTest.h"

// Checks the built-in contents of the error handler and how it behaves once an entry is added. One
// handler is counted, given an extra entry, asked for that entry's text and severity, and then
// used for the mappings. A second handler, left as constructed, is read row by row. Results go
// through numbered Assert calls, and HasPassed gives the verdict.
static const char* const ERROR_HINT = "Error Hint";

class vekIPPUtilErrHandlerUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekIPPUtilsErrHandler handler;
        Assert(1, handler.GetCount() == 12, "Count wrong");
        // Code 1 is outside the built-in 3000 to 3011, so the count must grow by exactly one.
        handler.Add(vekErrorEntry(1, 2, ERROR_HINT));
        Assert(2, handler.GetCount() == 13, "CMM errors are incorrect size");
        vekString text;
        handler.GetErrorText(vekError(1), &text);
        AssertText(3, text, ERROR_HINT, "Error string incorrect");
        Assert(4, handler.GetSeverity(vekError(1)) == 2, "Error severity incorrect");

        struct Row
        {
            int code;
            int ipp;
        };
        // Only 3005 and 3006 map to 10510, while 3001 to 3004 and 3007 to 3010 map to 10509. Codes
        // 3012 and 4000 have no built-in row and must still give 11000, as 3000 and 3011 do.
        const Row rows[] = {{3001, 10509}, {3002, 10509}, {3003, 10509}, {3008, 10509}, {3009, 10509}, {3010, 10509},
                            {3005, 10510}, {3006, 10510}, {3004, 10509}, {3007, 10509}, {3000, 11000}, {3011, 11000},
                            {3012, 11000}, {4000, 11000}};
        // Fourteen rows use check numbers 5 to 18; the text loop starts at 30, so the two ranges
        // stay apart.
        int check = 5;
        for (const Row& row : rows)
        {
            const int ipp = handler.MapToIPPError(vekError(row.code));
            vekString message;
            message.Format("Error ID incorrect: %d should map to %d, maps to %d", row.code, row.ipp, ipp);
            Assert(check++, ipp == row.ipp, message);
        }

        // The texts of the rows, all of severity 2.
        const vekIPPUtilsErrHandler fresh;
        // The index is the offset from 3000: texts[5] belongs to code 3005.
        const char* const texts[] = {"No Error detected", "Invalid Data() input", "Invalid Format() input",
                                     "Point out of the Cross Section Plane", "Invalid Tag",
                                     "Speed out of Range of ScanPar.KSpeed", "Point pitch too low", "Invalid Vector",
                                     "Translational Anchor inbetween two Rotational Anchors",
                                     "Max Number of Rotational Anchors exceeded",
                                     "Max Number of Translational Anchors exceeded", "An Error occured in the Fitting procedure"};
        check = 30;
        for (int i = 0; i < 12; ++i)
        {
            // Read from the untouched handler, since the first one now holds thirteen entries.
            const vekErrorEntry& entry = fresh.GetAt(i);
            vekString message;
            message.Format("Row %d should be %d \"%s\" of severity 2; is %d \"%s\" of severity %d", i, 3000 + i, texts[i],
                           entry.GetErrorId(), entry.GetText().GetString(), entry.GetSeverity());
            Assert(check++, entry.GetErrorId() == 3000 + i && entry.GetText().CompareWithCase(texts[i]) && entry.GetSeverity() == 2,
                   message);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPUtilErrHandlerUTest);
