// The server's report formats the comparator keeps: each list is one object behind both of
// its accessors (and the base's), takes tokens in order keeping their texts, and filling
// one leaves the other empty; the setters store copies.

#include "vekComparatorInputHDLR.h"
#include "vekToken.h"
#include "vekUTest.h"

// Runs the same list check on the point format and on the scan format, each time on a new handler,
// so that the untouched list can be checked for emptiness.
class vekComparatorInputHDLRUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The running check number: CheckTokenList takes it by reference and uses six numbers a
        // call, so the first block ends at 7 and the second at 15.
        int check = 0;
        {
            vekComparatorInputHDLR handler;
            const vekComparatorInputHDLR& readOnly = handler;
            CheckTokenList(check, handler.GetPtMeasReportTokens(), readOnly.GetPtMeasReportTokens(),
                           handler.GetPtMeasReportFormat());
            Assert(++check, handler.GetScanReportTokens().GetCount() == 0, "Expected to be empty");
        }
        {
            vekComparatorInputHDLR handler;
            const vekComparatorInputHDLR& readOnly = handler;
            CheckTokenList(check, handler.GetScanReportTokens(), readOnly.GetScanReportTokens(),
                           handler.GetScanReportFormat());
            Assert(++check, handler.GetPtMeasReportTokens().GetCount() == 0, "Expected to be empty");

            vekTokenCO format;
            format.Add(new vekToken("X", 10));
            handler.SetPtMeasReportFormat(format);
            // Emptying the source after it was set is the actual test: the handler still finds "X"
            // only if it holds tokens of its own.
            format.Reset();
            Assert(++check, handler.GetPtMeasReportTokens().GetCount() == 1 &&
                                handler.GetPtMeasReportTokens().GetAt(0)->GetText().CompareWithCase("X"),
                   "The set format should be a copy of the tokens");
        }
        return HasPassed();
    }

private:
    // The arguments are three ways to the same list: the changeable accessor, the const accessor
    // and the base's format. Tokens go in through the first and are read back through the second.
    void CheckTokenList(int& check, vekTokenCO& a, const vekTokenCO& b, vekTokenCO& base)
    {
        Assert(++check, &a == &b && &a == &base, "Expected Same object");
        const char* const texts[] = {"One", "Two", "Three", "Four"};
        // Emptied first, so that the count of 4 below holds whatever the list contained before.
        a.Reset();
        for (const char* text : texts)
            a.Add(new vekToken(text, 0));
        Assert(++check, b.GetCount() == 4, "Expected to have 4 Tokens");
        // The second bound keeps GetAt inside the list when the count check above has failed,
        // since a failed Assert does not stop the test.
        for (int i = 0; i < 4 && i < b.GetCount(); ++i)
        {
            vekString message;
            message.Format("Expected Token '%s'", texts[i]);
            AssertText(++check, b.GetAt(i)->GetText(), texts[i], message);
        }
    }
};

VEK_REGISTER_UTEST(vekComparatorInputHDLRUTest);
