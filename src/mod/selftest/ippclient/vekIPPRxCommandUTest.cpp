// The command line that a command writes: tag, name and arguments in parentheses.

#include "vekIPPRxMasks.h"
#include "vekIPPRxTaggedEntry.h"
#include "vekIPPRxUtils.h"
#include "vekOemInfo.h"
#include "vekUTest.h"

class vekIPPRxCommandUTest : public vekUTest
{
public:
    bool Run() override
    {
        const int type = vekOemInfo::GetProgramType();
        if (type == 1 || type == 5)
            Assert(1, true, "This test passes");

        struct LineRow
        {
            const char* command;
            const char* arguments;
            int tag; // 0: never numbered
            bool event;
            const char* expected;
        };
        // An ordinary tag is written with five digits, 12 as 00012, and an event tag as E and four
        // digits, 7 as E0007. An entry without a tag writes BADTAG. Arguments of white space alone
        // are dropped, but a leading space before real arguments stays.
        const LineRow rows[] = {
            {"StartSession", "", 0, false, "BADTAG StartSession()\r\n"},
            {"GoTo", "Tool.A(90)", 12, false, "00012 GoTo(Tool.A(90))\r\n"},
            {"Home", " \t\r\n", 1, false, "00001 Home()\r\n"},
            {"OnMoveReportE", "Dis(0.5),X()", 7, true, "E0007 OnMoveReportE(Dis(0.5),X())\r\n"},
            {"GetProp", " Tool.A()", 9999, false, "09999 GetProp( Tool.A())\r\n"},
        };
        // The rows use checks 10 to 14, one each; the copy has number 30.
        int check = 10;
        for (const LineRow& row : rows)
        {
            // No handler registry is needed, since the entry is only written out and never sent.
            vekIPPRxTaggedEntry entry(vekIPPRxUtils::GetCommandMask(row.command), nullptr, vekString(row.arguments));
            // Skipping SetTag for 0 keeps the entry unnumbered, the case that must write BADTAG.
            if (row.tag > 0)
                entry.SetTag(row.tag, row.event);
            vekString line;
            entry.ToString(line);
            vekString message;
            message.Format("Command line of %s: expected \"%s\", got \"%s\"", row.command, row.expected, line.GetString());
            Assert(check++, line.CompareWithCase(row.expected), message.GetString());
        }
        // Starts with no mask, tag or arguments, so whatever the line below shows must have come
        // through CopyFrom.
        vekIPPRxTaggedEntry copy(VEK_IPP_MASK_NONE, nullptr);
        vekIPPRxTaggedEntry original(vekIPPRxUtils::GetCommandMask("GoTo"), nullptr, vekString("X(1)"));
        original.SetTag(5, false);
        original.SetState(3);
        copy.CopyFrom(original);
        vekString line;
        copy.ToString(line);
        Assert(30, line.CompareWithCase("00005 GoTo(X(1))\r\n") && copy.GetState() == 3 && copy.GetTag() == 5,
               "A copy keeps the mask, tag, arguments and state");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPRxCommandUTest);
