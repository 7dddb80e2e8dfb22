// StartSession takes no arguments, even a blank is refused, and carries X(), Y(), Z() and
// Q() as both default report formats.

#include "vekError.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekIPPCxStartSession.h"
#include "vekToken.h"
#include "vekUTest.h"

// Builds the command with sound and with refused arguments and checks validity, errors and the
// default formats. One output handler serves the whole test, so its errors are reset before each
// refused text is tried; without that, the count of exactly one would take in the error of the
// text before.
class vekIPPCxStartSessionUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekIPPCxOutputHDLRTester output;
        {
            vekIPPCxStartSession command(1, "", &output);
            Assert(1, command.IsValid(), "Should be valid");
            Assert(2, command.GetTag() == 1, "Should have a Tag of 1");
            Assert(3, output.GetErrors().GetCount() == 0, "Should have 0 Errors");
            CheckFormat(4, command.GetDefaultScanFormat());
            CheckFormat(8, command.GetDefaultPointFormat());
            Assert(12, command.OnResponse("&") == vekCMPAnswer::Followed, "Response should have been handled");
            Assert(13, command.OnResponse("%") == vekCMPAnswer::Followed, "Response should have been handled");
        }
        for (const char* arguments : {" ", "X()"})
        {
            output.GetErrors().Reset();
            vekIPPCxStartSession command(2, arguments, &output);
            vekString message;
            message.Format("StartSession(%s) should be refused", arguments);
            Assert(20, !command.IsValid() && output.GetErrors().GetCount() == 1, message);
            Assert(21, output.GetErrors().GetAt(0).GetCode() == 2010, message);
            AssertText(22, output.GetErrors().GetAt(0).GetHint(), "Command takes no args", message);
            // A refused command must still carry its default scan format.
            CheckFormat(23, command.GetDefaultScanFormat());
        }
        return HasPassed();
    }

private:
    // Expects the items in a fixed order with the categories 10 to 13, so "Z()" sits at index 2
    // with category 12. The ids count up from firstId: 4 to 7, 8 to 11 and 23 to 26 in the three
    // uses.
    void CheckFormat(int firstId, const vekTokenCO& format)
    {
        static const char* const texts[] = {"X()", "Y()", "Z()", "Q()"};
        static const char* const messages[] = {"Should have an X Param", "Should have an Y Param",
                                               "Should have an Z Param", "Should have an Q() Param"};
        for (int i = 0; i < 4; ++i)
        {
            // The null test comes first in the assert, so a null item fails it without being read.
            const vekToken* token = format.GetAt(i);
            Assert(firstId + i, token != nullptr && token->GetCategory() == 10 + i &&
                                    token->GetText().CompareWithCase(texts[i]),
                   messages[i]);
        }
        Assert(30, format.GetCount() == 4, "Exactly the four default items");
    }
};

VEK_REGISTER_UTEST(vekIPPCxStartSessionUTest);
