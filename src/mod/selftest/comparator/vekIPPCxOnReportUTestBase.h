/*
 * Tests a report-format command, given as the template parameter, so that several commands can
 * share one set of cases. Run first builds a command for each row of a table and compares its
 * validity, stored items and recorded errors with the row. It then has one more command write its
 * line for the server from a longer item list. A derived class just names the command type and
 * registers itself.
 */
#pragma once
// The cases both report-format commands must pass alike: every allowed list, in any order,
// is kept as given; an unknown item is refused with 3002 and a repeated one with 2001, the
// format then left empty; and the command rebuilds itself for the server.

#include "vekError.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekToken.h"
#include "vekUTest.h"

#include <vector>

template <class Command>
class vekIPPCxOnReportUTestBase : public vekUTest
{
public:
    bool Run() override
    {
        struct Row
        {
            const char* arguments;
            std::vector<const char*> format; // empty: refused
            int errorCode;
            const char* hint;
        };
        // The second row leaves out the space after one comma, so spacing must not matter. Two of
        // the refused rows begin with an acceptable X(), which shows that items already read are
        // dropped when a later one fails.
        const Row rows[] = {
            {"X(), Y(), Z(), IJK(), ER()", {"X()", "Y()", "Z()", "IJK()", "ER()"}, 0, ""},
            {"X(), Y(), Z(), IJK(), ER(), IJKAct(), Q(), Tool.A(), Tool.B(),Tool.C(), Tool.Alignment()",
             {"X()", "Y()", "Z()", "IJK()", "ER()", "IJKAct()", "Q()", "Tool.A()", "Tool.B()", "Tool.C()",
              "Tool.Alignment()"},
             0, ""},
            {"Y(), Z(), IJK(), ER()", {"Y()", "Z()", "IJK()", "ER()"}, 0, ""},
            {"X(), Z(), IJK(), ER()", {"X()", "Z()", "IJK()", "ER()"}, 0, ""},
            {"X(), Y(), IJK(), ER()", {"X()", "Y()", "IJK()", "ER()"}, 0, ""},
            {"X(), Y(), Z(), IJK()", {"X()", "Y()", "Z()", "IJK()"}, 0, ""},
            {"R(), ER(), X()", {"R()", "ER()", "X()"}, 0, ""},
            {"Rubbish()", {}, 3002, "Invalid Parameter 'Rubbish()'"},
            {"X(), Tool.D()", {}, 3002, "Invalid Parameter 'Tool.D()'"},
            {"X(), X()", {}, 2001, "Invalid Argument syntax"},
        };
        // Counts the checks across rows: three for an accepted row and five for a refused one.
        // Seven accepted and three refused rows reach 36, clear of the fixed numbers from 100 on.
        int id = 0;
        for (const Row& row : rows)
        {
            // A new recorder per row keeps the error count below free of what earlier rows
            // reported.
            vekIPPCxOutputHDLRTester output;
            Command command(1, row.arguments, &output);
            // The expected item list doubles as the verdict, so a row that should be accepted must
            // list at least one item.
            const bool valid = !row.format.empty();
            vekString message;
            message.Format("\"%s\" should %sbe valid", row.arguments, valid ? "" : "not ");
            Assert(++id, command.IsValid() == valid, message);
            vekTokenCO expected;
            // The category is 0 because SameTexts looks at the texts alone.
            for (const char* text : row.format)
                expected.Add(new vekToken(text, 0));
            message.Format("\"%s\": the report format should hold the items as given", row.arguments);
            Assert(++id, SameTexts(command.GetReportFormat(), expected), message);
            message.Format("\"%s\": the errors reported", row.arguments);
            const vekErrorCO& errors = output.GetErrors();
            Assert(++id, errors.GetCount() == (valid ? 0 : 1), message);
            if (!valid)
            {
                Assert(++id, errors.GetAt(0).GetCode() == row.errorCode, message);
                AssertText(++id, errors.GetAt(0).GetHint(), row.hint, message);
            }
        }

        vekIPPCxOutputHDLRTester output;
        Command command(7, "Y(), Z(), IJK(), ER()", &output);
        vekTokenCO items;
        // The client asked for four items without X(). Adding it to a copy shows that the line is
        // built from the list passed in, not from the command's own format.
        items.Assign(command.GetReportFormat());
        items.Add(new vekToken("X()", 10));
        Assert(100, command.SendToServer(items) == vekCMPAnswer::Captured,
               "Sending to the server replaces the client's line");
        vekString expected;
        // The name comes from the command, so the same check fits whichever type is under test.
        // The items are joined by bare commas, although the arguments came with spaces.
        expected.Format("7 %s(Y(),Z(),IJK(),ER(),X())", command.GetCommandName());
        Assert(101, output.GetLines().GetCount() == 1, "One line for the server");
        AssertText(102, output.GetLines().TakeAt(0), expected.GetString(), "The line rebuilt for the server");
        return HasPassed();
    }

private:
    // Same texts in the same order, letter case included.
    static bool SameTexts(const vekTokenCO& got, const vekTokenCO& expected)
    {
        // Equal counts are required first, so the index in the loop is valid for both lists.
        if (got.GetCount() != expected.GetCount())
            return false;
        for (int i = 0; i < got.GetCount(); ++i)
        {
            // CompareWithCase answers true for equal texts, unlike strcmp, hence the negation.
            if (!got.GetAt(i)->GetText().CompareWithCase(expected.GetAt(i)->GetText().GetString()))
                return false;
        }
        return true;
    }
};
