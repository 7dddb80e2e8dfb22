// The command base: construction, the three replies, reported errors, error replies by
// severity and at the edges of the character set, the state table, number lists and
// unmatched arguments. A failed command stays failed when the server completes it, and
// unmatched arguments are reported once.

#include "vekDoubleArray.h"
#include "vekError.h"
#include "vekIPPCxBaseTester.h"
#include "vekIPPCxDataCmdBaseTester.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekUTest.h"

#include <memory>

namespace
{
using S = vekIPPCxBase;

// The names are indexed by the state's number, so their order must follow the values of the state
// constants; a number outside 0 to 4 gives "?" rather than reading past the table.
const char* StateName(int state)
{
    static const char* const names[] = {"Initialised", "Acknowledged", "Has Response", "Complete", "Error"};
    return state >= 0 && state <= 4 ? names[state] : "?";
}

// "! Error(<severity>, 1000, "<text>", "<text>")"
vekString ErrorLine(int severity, const vekString& text)
{
    vekString line;
    // The text fills both quoted fields, so one bad character spoils both. A double quote in it
    // would end a field early, so callers leave it out.
    line.Format("! Error(%d, 1000, \"%s\", \"%s\")", severity, text.GetString(), text.GetString());
    return line;
}
} // namespace

// The checks share one output handler, and several of them compare its exact error count. A check
// that leaves errors in the handler must therefore reset the list before the next one runs.
// Assertion ids are written by hand, or derived from a first id, and so must not overlap.
class vekIPPCxBaseUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The handler is given the address of this list, so the list is declared first and
        // outlives it.
        vekTokenCO format;
        vekIPPCxOutputHDLRTester::AddStandardFormat(format);
        vekIPPCxOutputHDLRTester output(&format);

        {
            vekIPPCxBaseTester command(54321, "TestArgs", &output);
            Assert(1, command.GetTag() == 54321, "Expected tag of 54321");
            Assert(2, command.GetState() == S::STATE_INITIALISED, "Expected Initialised command");
            AssertText(3, command.GetArguments(), "TestArgs", "Expected \"TestArgs\" as an Argument");
            Assert(4, command.GetOutputHandler() == &output, "Different OutputHDLR");
            Assert(5, command.GetOutputHandlerConst() == &output, "Different OutputHDLR");
        }
        CheckReplies(output);
        CheckReportedError(output);
        CheckSeverities(output);
        CheckStateTable(output);
        CheckUnmatched(output);
        CheckDispatch(output);
        CheckValues(output);
        CheckCharacterEdges(output);
        CheckFailureIsSticky(output);
        return HasPassed();
    }

private:
    // Each reply gets a fresh command, so completion is tested straight from Initialised, without
    // an acknowledgement before it. The last command receives no reply and shows that a command is
    // valid from construction.
    void CheckReplies(vekIPPCxOutputHDLRTester& output)
    {
        {
            vekIPPCxBaseTester command(1, "TestArgs", &output);
            Assert(6, command.OnAcknowledge() == vekCMPAnswer::Followed, "Expected Acknowledge to be Handled");
            Assert(7, command.GetState() == S::STATE_ACKNOWLEDGED, "Expect the Command to be acknowledged");
            Assert(8, command.IsValid(), "Expect the Command to be valid");
        }
        {
            vekIPPCxBaseTester command(1, "TestArgs", &output);
            Assert(9, command.OnComplete() == vekCMPAnswer::Followed, "Expected Complete to be Handled");
            Assert(10, command.GetState() == S::STATE_COMPLETE, "Expect the Command to be Complete");
            Assert(11, command.IsValid(), "Expect the Command to be valid");
        }
        vekIPPCxBaseTester command(1, "TestArgs", &output);
        Assert(12, command.GetTag() == 1, "Expected a Tag of 1");
        Assert(13, command.IsValid(), "Expect the Command to be valid");
    }

    void CheckReportedError(vekIPPCxOutputHDLRTester& output)
    {
        vekIPPCxBaseTester command(1, "TestArgs", &output);
        const vekError error(1000, vekString("This is Error 1000"));
        // One call has two effects to check: the command itself fails, and the error arrives in
        // the output handler's list.
        command.ReportError(error);
        Assert(14, command.GetState() == S::STATE_ERROR, "Expect the Command to be in Error");
        Assert(15, !command.IsValid(), "Expect the Command to be Invalid");
        Assert(16, output.GetErrors().GetCount() == 1, "Expected 1 Error");
        Assert(17, output.GetErrors().GetAt(0).IsEqual(error), "Expected to be the same error");
        // The list is shared, and CheckUnmatched later expects to find exactly its own three
        // errors.
        output.GetErrors().Reset();
    }

    void CheckSeverities(vekIPPCxOutputHDLRTester& output)
    {
        struct Row
        {
            int severity;
            bool valid;
            int firstId;
        };
        // All rows act on one command, so the order matters: severities 0 and 1 must come before
        // 2, because a failed command would no longer be valid for them. Severity 9 shows that
        // values above 3 fail the command too. Each row uses three ids, for example 18, 19 and 20
        // for severity 0.
        static const Row rows[] = {{0, true, 18}, {1, true, 21}, {2, false, 24}, {3, false, 27}, {9, false, 30}};
        vekIPPCxBaseTester command(1, "TestArgs", &output);
        for (const Row& row : rows)
        {
            vekString line;
            line.Format("! Error(%d, 0001, \"[1234] This a an Error with a Bad Char\", \"Machine in Error State\")",
                        row.severity);
            vekString message;
            Assert(row.firstId, command.OnError(line) == vekCMPAnswer::Followed, "Should be handled");
            message.Format("Severity %d should leave the command %s", row.severity, row.valid ? "valid" : "not valid");
            Assert(row.firstId + 1, command.IsValid() == row.valid, message);
            message.Format("Severity %d should leave the state %s", row.severity, row.valid ? "as it was" : "Error");
            // True when exactly one side holds: the state is Error or the command is valid. For
            // severity 1 the state is not Error and valid is true, so false != true passes.
            Assert(row.firstId + 2, (command.GetState() == S::STATE_ERROR) != row.valid, message);
        }
    }

    // Checks first that SetState stores each state, then what IsValidTransition answers for the 25
    // pairs of current and target state.
    void CheckStateTable(vekIPPCxOutputHDLRTester& output)
    {
        {
            struct Row
            {
                int state;
                int id;
                const char* message;
            };
            static const Row rows[] = {{1, 33, "Expected Acknowledge"},
                                       {3, 34, "Expected Complete"},
                                       {4, 35, "Expected Error"},
                                       {2, 36, "Expected Has Response"}};
            for (const Row& row : rows)
            {
                vekIPPCxBaseTester command(1, "TestArgs", &output);
                command.SetState(row.state);
                Assert(row.id, command.GetState() == row.state, row.message);
            }
        }
        // Current state, then the answers for Acknowledged, Complete, Error, Has Response and
        // Initialised, with the id of the first.
        struct Row
        {
            int state;
            bool allowed[5];
            int firstId;
        };
        // The order here is the column order of allowed in the rows below; changing one without
        // the other would test the wrong pairs.
        static const int targets[] = {S::STATE_ACKNOWLEDGED, S::STATE_COMPLETE, S::STATE_ERROR, S::STATE_HAS_RESPONSE,
                                      S::STATE_INITIALISED};
        // No state may go back to Initialised, and a complete command may only change to Error.
        // Ids run on by five per row: Acknowledged starts at 43, so 43 is Acknowledged to
        // Acknowledged (refused) and 44 is Acknowledged to Complete (allowed).
        static const Row rows[] = {
            {S::STATE_INITIALISED, {true, true, true, true, false}, 38},
            {S::STATE_ACKNOWLEDGED, {false, true, true, true, false}, 43},
            {S::STATE_COMPLETE, {false, false, true, false, false}, 48},
            {S::STATE_ERROR, {false, true, true, false, false}, 53},
            {S::STATE_HAS_RESPONSE, {false, true, true, true, false}, 58},
        };
        for (const Row& row : rows)
        {
            vekIPPCxBaseTester command(1, "TestArgs", &output);
            if (row.state != S::STATE_INITIALISED)
                command.SetState(row.state);
            // One command answers for all five targets, so IsValidTransition must only answer and
            // leave the state alone. Were Initialised really moved to Complete at the second
            // target, Has Response would then be refused.
            for (int t = 0; t < 5; ++t)
            {
                vekString message;
                message.Format("Expected it to be %s to change %s to %s", row.allowed[t] ? "Valid" : "Invalid",
                               StateName(row.state), StateName(targets[t]));
                Assert(row.firstId + t, command.IsValidTransition(targets[t]) == row.allowed[t], message);
            }
        }
    }

    void CheckUnmatched(vekIPPCxOutputHDLRTester& output)
    {
        vekIPPCxBaseTester command(1, "TestArgs", &output);
        // The tester's ParseArguments does nothing, so the unmatched arguments are put in by hand.
        command.GetUnmatchedArguments().Add("X()");
        command.GetUnmatchedArguments().Add("Y()");
        command.GetUnmatchedArguments().Add("Z()");
        command.ReportUnmatchedArguments();
        // Uses the ids 63 to 66: one for the count, then one for each error in the order the
        // arguments were added.
        CheckErrors(63, output, {{2006, "X() is not a valid Arg"}, {2006, "Y() is not a valid Arg"},
                                 {2006, "Z() is not a valid Arg"}});
        output.GetErrors().Reset();

        // The list was emptied just before, so a count of 0 proves that this second call added
        // nothing.
        command.ReportUnmatchedArguments();
        Assert(100, output.GetErrors().GetCount() == 0, "Unmatched arguments reported once are not reported again");
        output.GetErrors().Reset();
    }

    // Sends raw reply lines through OnResponse, where CheckReplies calls the handlers directly.
    // One command goes from Initialised through Acknowledged and Complete to Error, steps that the
    // state table allows in this order.
    void CheckDispatch(vekIPPCxOutputHDLRTester& output)
    {
        vekIPPCxBaseTester command(1, "TestArgs", &output);
        Assert(67, command.OnResponse("&") == vekCMPAnswer::Followed, "Expected Acknowledge to be Handled");
        Assert(68, command.GetState() == S::STATE_ACKNOWLEDGED, "Expect command state to be acknowledged");
        Assert(69, command.OnResponse("%") == vekCMPAnswer::Followed, "Expected Complete to be Handled");
        Assert(70, command.GetState() == S::STATE_COMPLETE, "Expect command state to be Complete");
        // This line keeps its line end, while CheckFailureIsSticky sends the same reply without
        // one; both forms must be recognised.
        Assert(71,
               command.OnResponse("! Error(3, 1029, \"Hello\", \"Machine in Error State\")\r\n") ==
                   vekCMPAnswer::Followed,
               "Expected Error to be Handled");
        Assert(72, command.GetState() == S::STATE_ERROR, "Expect command state to be Error");
        // The base handles no data replies. NotMine alone would not show that the command was left
        // untouched, so the state is compared as well.
        Assert(101, command.OnResponse("# 1,2,3") == vekCMPAnswer::NotMine && command.GetState() == S::STATE_ERROR,
               "A reply of another kind should change nothing and answer 0");
    }

    void CheckValues(vekIPPCxOutputHDLRTester& output)
    {
        {
            vekIPPCxDataCmdBaseTester command(1, "1,2,3,4,5", &output, nullptr);
            vekDoubleArray values;
            Assert(102, command.ParseValues(values, 5), "Five numbers should parse");
            Assert(75, values.GetCount() == 5, "Expected 5 Args");
            static const char* const messages[] = {"Expected First Arg to be 1.0", "Expected Second Arg to be 2.0",
                                                   "Expected Third Arg to be 3.0", "Expected Fourth Arg to be 4.0",
                                                   "Expected Fifth Arg to be 5.0"};
            // The count is tested first, so a list that came out too short fails the assertion
            // instead of reading a missing element.
            for (int i = 0; i < 5; ++i)
                Assert(76 + i, values.GetCount() > i && *values.GetAt(i) == i + 1.0, messages[i]);
            // This counts from an empty list, so it also fails if an earlier check left errors
            // behind.
            Assert(103, output.GetErrors().GetCount() == 0, "A good number list reports no error");
        }
        vekIPPCxDataCmdBaseTester command(1, "1,2,Hello,4,5", &output, nullptr);
        vekDoubleArray values;
        Assert(81, !command.ParseValues(values, 5), "Expected Parsing to fail");
        // Parsing goes on after the word it cannot read: "1,2,Hello,4,5" gives 1, 2, 4, 5, so 4
        // moves up to the third place. The call still fails, because five values were asked for.
        Assert(82, values.GetCount() == 4, "Expected the 4 numbers of the list");
        static const double expected[] = {1.0, 2.0, 4.0, 5.0};
        static const char* const messages[] = {"Expected First Arg to be 1.0", "Expected Second Arg to be 2.0",
                                               "Expected Third Arg to be 4.0", "Expected Fourth Arg to be 5.0"};
        for (int i = 0; i < 4; ++i)
            Assert(83 + i, values.GetCount() > i && *values.GetAt(i) == expected[i], messages[i]);
        // Must come after the parse and before the comparison: the expected list has the wrong
        // count first, then the word "Hello" that was left unmatched.
        command.ReportUnmatchedArguments();
        CheckErrors(87, output, {{2001, "5 values needed, Got 4"}, {2006, "Hello is not a valid Arg"}});
        output.GetErrors().Reset();
    }

    // Tests which characters an error reply may hold. Printable text must leave the outcome to the
    // severity, while control characters and those from 127 up must fail the command even at
    // severity 0.
    void CheckCharacterEdges(vekIPPCxOutputHDLRTester& output)
    {
        {
            vekIPPCxBaseTester command(1, "", &output);
            command.OnError(" ");
            Assert(91, command.GetState() == S::STATE_ERROR, "A line that is no error reply should fail the command");
            // Puts the failed command back so that the warning below starts from a known state.
            // The state table refuses Error to Initialised, so this relies on SetState not
            // applying that table.
            command.SetState(S::STATE_INITIALISED);
            vekString printable;
            for (int c = ' '; c <= '}'; ++c)
            {
                // A double quote would close the text field. The other 93 characters from the
                // blank (32) to the closing brace (125) go into a single text.
                if (c != '"')
                    printable.AppendChar(static_cast<char>(c));
            }
            command.OnError(ErrorLine(1, printable));
            Assert(93, command.GetState() == S::STATE_INITIALISED,
                   "A warning of printable characters should leave the state");
            // The same text as in the warning, so only the severity can cause this failure. It has
            // to come second, as it leaves the command in Error.
            command.OnError(ErrorLine(2, printable));
            Assert(94, command.GetState() == S::STATE_ERROR, "Severity 2 of printable characters should fail");
        }
        struct Range
        {
            int first;
            int last;
            int id;
        };
        // Starts at 1 because ErrorLine formats the text as a C string, which a character 0 would
        // end. All characters of a range share one id.
        static const Range ranges[] = {{1, 31, 95}, {127, 255, 96}};
        for (const Range& range : ranges)
        {
            for (int c = range.first; c <= range.last; ++c)
            {
                // A new command for each character: one already in Error would make every later
                // character pass.
                vekIPPCxBaseTester command(1, "", &output);
                vekString text;
                // Where char is signed, values from 128 up become negative, for example 200
                // becomes -56, so the character test must cope with both signs.
                text.AppendChar(static_cast<char>(c));
                command.OnError(ErrorLine(0, text)); // an information reply, were it well formed
                vekString message;
                message.Format("An error reply holding character %d is not well formed and should fail", c);
                // Stops at the first wrong character, which the message names, instead of
                // repeating the same id for the rest of the range.
                if (!Assert(range.id, command.GetState() == S::STATE_ERROR, message))
                    break;
            }
        }
    }

    // State and validity are separate: after an error and then a completion the state is Complete,
    // yet IsValid stays false. Code that needs to know whether a command succeeded must therefore
    // ask IsValid, not only the state.
    void CheckFailureIsSticky(vekIPPCxOutputHDLRTester& output)
    {
        vekIPPCxBaseTester command(1, "", &output);
        command.OnResponse("! Error(3, 1029, \"Hello\", \"Machine in Error State\")");
        Assert(104, command.OnResponse("%") == vekCMPAnswer::Followed, "A completion after an error is handled");
        Assert(105, command.GetState() == S::STATE_COMPLETE, "A completion after an error completes the command");
        Assert(106, !command.IsValid(), "A completion after an error must not make the command valid again");
        output.GetErrors().Reset();
    }

    struct ExpectedError
    {
        int code;
        const char* hint;
    };

    // Compares the handler's errors with the expected ones, in order. The first id is for the
    // count, and error i uses firstId + 1 + i for both its code and its hint; with 87 and two
    // errors these are 87, 88 and 89.
    void CheckErrors(int firstId, vekIPPCxOutputHDLRTester& output, std::initializer_list<ExpectedError> expected)
    {
        vekString message;
        message.Format("Expected %d Errors", static_cast<int>(expected.size()));
        Assert(firstId, output.GetErrors().GetCount() == static_cast<int>(expected.size()), message);
        int i = 0;
        for (const ExpectedError& error : expected)
        {
            const vekError& got = output.GetErrors().GetAt(i);
            message.Format("Expected error %d with the code %d", i, error.code);
            Assert(firstId + 1 + i, got.GetCode() == error.code, message);
            message.Format("Expected \"%s\"", error.hint);
            AssertText(firstId + 1 + i, got.GetHint(), error.hint, message);
            ++i;
        }
    }
};

VEK_REGISTER_UTEST(vekIPPCxBaseUTest);
