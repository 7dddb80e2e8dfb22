// The routing of libxml2 and libxslt messages to the XML error reporter: a parse error of a
// file and of a stream with its location and severity, a stylesheet that does not compile,
// texts reported through the generic function with any line end, and a schema failure.
// Threads that report at once: each thread's messages land in the reporter it installed for
// itself, the process-wide one takes only its own thread's.

#include "plThread.h"
#include "vekErrorHandler.h"
#include "vekErrorInfo.h"
#include "vekErrorInfoCO.h"
#include "vekErrorMGR.h"
#include "vekPattern.h"
#include "vekUTest.h"
#include "vekXMLDoc.h"
#include "vekXMLErrorRep.h"
#include "vekXMLUTestTools.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// Provokes XML failures through vekXMLDoc and direct calls, then compares what the reporter
// recorded with fixed expectations. Run calls the groups one after another on one thread, and they
// share the state behind the static functions of vekXMLErrorRep, so a group clears its records or
// leaves them for the next step to clear. Single records give location and severity, while
// GetMessages gives the joined text. The thread group starts three threads of its own and reads
// their results once they have ended. The last group formats error fields it fills in itself.
class vekXMLErrorRepUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekErrorMGR::ClearErrors();
        // The guard lives until Run returns and so covers each group. The groups need an installed
        // reporter, since Records() dereferences a pointer that is null without one.
        vekXMLUTestTools::ReporterGuard guard;
        // TestParseErrors takes record 0 as the first error of its own load, so nothing older may
        // be left in the reporter.
        vekXMLErrorRep::Clear();
        TestParseErrors();
        TestCompilationError();
        TestGenericReports();
        TestSchemaFailure();
        TestReporterInstallation();
        TestThreadReporters();
        TestFormat();
        vekXMLErrorRep::Clear();
        return HasPassed();
    }

private:
    // Compiles the pattern anew for each call. Callers pass fragments and rely on a hit anywhere
    // in the text; the pattern is an expression, so ".*" can bridge an unknown directory.
    static bool Matches(const vekString& text, const char* pattern)
    {
        vekPattern compiled(pattern);
        return compiled.Match(text);
    }

    // Call this only while a reporter is installed: GetRecords returns null otherwise, as
    // TestReporterInstallation checks.
    vekErrorInfoCO& Records() { return *vekXMLErrorRep::GetRecords(); }

    void TestParseErrors()
    {
        vekXMLDoc document;
        Assert(1, !document.Load(GetDataFilePath("vekXMLDocUTestInvalid.xml")), "Load should have failed");
        Assert(1, !document.IsLoaded(), "A failed load should leave no document");
        Assert(2, Matches(vekXMLErrorRep::GetMessages(), "Opening and ending tag mismatch:"), "Expected tag mismatch error message");
        // Record 0 is the parser's own first error. The wrapper adds its message after it, which
        // is why the last record is checked separately below.
        const vekErrorInfo& first = Records().GetAt(0);
        Assert(3, Matches(first.GetFileName(), "vekXMLDocUTestInvalid.xml"), "Did not return file error was found in");
        Assert(4, first.GetColumn() == 18, "Wrong column number returned - expected 18");
        Assert(5, first.GetLine() == 3, "Wrong line number returned - expected 3");
        Assert(6, first.GetSeverity() == 3, "Wrong error level returned - expected fatal");
        Assert(7, Matches(first.GetMessage(), "Opening and ending tag mismatch:"), "Expected tag mismatch error message");
        const vekErrorInfo& last = Records().GetAt(Records().GetCount() - 1);
        // The closing message comes from the load itself and not from the parser, so it carries
        // severity 4, the value MapLevel also gives to levels it does not know, instead of the
        // parser's fatal 3.
        Assert(7, Matches(last.GetMessage(), "File Invalid: ") && last.GetSeverity() == 4,
               "The failed load should end with its own message");

        // Binary mode hands the bytes to the parser as they are in the file, without any
        // translation of line ends.
        std::ifstream stream(GetDataFilePath("vekXMLDocUTestInvalid2.xml").GetString(), std::ios::binary);
        vekXMLDoc fromStream;
        Assert(8, !fromStream.LoadFromStream(stream, false), "Load should have failed");
        Assert(9, Matches(vekXMLErrorRep::GetMessages(), "Opening and ending tag mismatch:"), "Expected tag mismatch error message");
        Assert(10, Matches(vekXMLErrorRep::GetMessages(), "attributes construct error"), "Expected attribute error message");
        const int count = Records().GetCount();
        if (count > 0)
        {
            // Nothing here clears the records between the two loads, so the stream's errors are
            // looked for at the end of the list. Unlike the file load, the stream load ends with a
            // parser error of severity 3.
            const vekErrorInfo& streamLast = Records().GetAt(count - 1);
            Assert(11, streamLast.GetColumn() == 8, "Wrong column number returned - expected 8");
            Assert(12, streamLast.GetLine() == 3, "Wrong line number returned - expected 3");
            Assert(13, streamLast.GetSeverity() == 3, "Wrong error level returned - expected fatal");
            Assert(14, Matches(streamLast.GetMessage(), "Couldn't find end of Start Tag b"), "Expected tag error message");
            AssertText(14, streamLast.GetFileName(), "tmp", "A stream's errors should name the stream \"tmp\"");
        }
        // The check for exactly one record after the missing file depends on this clearing.
        vekXMLErrorRep::Clear();
        Assert(15, vekXMLErrorRep::GetMessages().IsBlank(), "Expected blank string");

        vekXMLDoc missing;
        Assert(15, !missing.Load(GetDataFilePath("vekXMLNoSuchFile.xml")), "A missing file should not load");
        Assert(15, Records().GetCount() == 1 && Matches(vekXMLErrorRep::GetMessages(), "Failed to locate file: .*vekXMLNoSuchFile.xml"),
               "A missing file should record one message with its name");
        vekXMLErrorRep::Clear();
    }

    void TestCompilationError()
    {
        vekXMLDoc document("Valid");
        // A preset text makes any write by the failed transform visible; an empty one would not
        // show a transform that merely emptied it.
        vekString out("unchanged");
        Assert(16, !document.TransformToString(GetDataFilePath("vekXMLDocUTestInvalid.xsl"), out), "Expected transform to fail");
        AssertText(16, out, "unchanged", "A failed transform should leave the text alone");
        Assert(17, Matches(vekXMLErrorRep::GetMessages(), "compilation error:"), "Expected compilation error message");
        // TestParseErrors ended with cleared records, so record 0 belongs to this transform.
        const vekErrorInfo& first = Records().GetAt(0);
        // This message arrives as plain text without fields for a position or level: column and
        // line are then -1 and the severity is 4.
        Assert(18, first.GetColumn() == -1, "Wrong column number returned - expected -1");
        Assert(19, first.GetLine() == -1, "Wrong line number returned - expected -1");
        Assert(20, first.GetSeverity() == 4, "Wrong error level returned - expected unknown");
        Assert(21, Matches(Records().GetMessages(), "compilation error:"), "Expected compilation error message");
    }

    // Each of the four line ends must come out as "\r\n". The numbers run 22 and 23 for the first
    // format, then 24, 25 and 26 for the others, so the long text below shares 26 with the last
    // format.
    void TestGenericReports()
    {
        const char* formats[] = {"%s %s %d %s\n", "%s %s %d %s\r", "%s %s %d %s\r\n", "%s %s %d %s\n\r"};
        int id = 22;
        for (const char* format : formats)
        {
            // GetMessages joins whatever has been recorded, so the exact comparison needs an empty
            // reporter in each round.
            vekXMLErrorRep::Clear();
            vekXMLErrorRep::ReportGeneric(nullptr, format, "Froggy", "went", 2, "market");
            const vekString text = vekXMLErrorRep::GetMessages();
            Assert(id, text.CompareWithCase("Froggy went 2 market\r\n"), "Error mismatch");
            // "Froggy went 2 market" has 20 characters and the line end adds 2, which gives 22.
            // That the check number is 22 as well is a coincidence; it merely picks the first
            // round.
            if (id == 22)
                Assert(++id, text.Length() == 22, "Length wrong");
            ++id;
        }
        vekXMLErrorRep::Clear();
        vekString longText;
        // 300 times 4 gives 1200 characters. The "|7" after them shows that the end of the text
        // survives, and the expected text has no line end because the format has none.
        for (int i = 0; i < 300; ++i)
            longText += "abcd";
        vekXMLErrorRep::ReportGeneric(nullptr, "%s|%d", longText.GetString(), 7);
        AssertText(26, vekXMLErrorRep::GetMessages(), longText + "|7", "A long text should be recorded whole");
        vekXMLErrorRep::Clear();
    }

    // Both files have to load, so that the failure can come only from the validation step and not
    // from parsing.
    void TestSchemaFailure()
    {
        vekXMLDoc document;
        Assert(27, document.Load(GetDataFilePath("vekXMLInvalidDoc.xml")), "Failed to load bad schema validation doc");
        vekXMLDoc schema;
        Assert(28, schema.Load(GetDataFilePath("vekXMLSimpleSchema.xsd")), "Failed to load schema");
        Assert(29, !document.ValidateWithSchema(schema), "Document should not have validated");
        Assert(30, Matches(vekXMLErrorRep::GetMessages(), "Schemas validity error"), "Expected some error");
        vekXMLErrorRep::Clear();
    }

    // Installation is first come, first served: a second SetReporter changes nothing, and
    // RemoveReporter acts only when given the installed one. The group then runs without a
    // reporter for a while and must put the old one back, because the later groups need it.
    void TestReporterInstallation()
    {
        vekErrorHandler* installed = vekXMLErrorRep::GetReporter();
        vekErrorHandler other;
        vekXMLErrorRep::SetReporter(&other);
        Assert(31, vekXMLErrorRep::GetReporter() == installed, "The first reporter should stay");
        vekXMLErrorRep::RemoveReporter(&other);
        Assert(32, vekXMLErrorRep::GetReporter() == installed, "Only the installed reporter should be removed");

        vekXMLErrorRep::RemoveReporter(installed);
        Assert(33, vekXMLErrorRep::GetReporter() == nullptr && vekXMLErrorRep::GetRecords() == nullptr &&
                       vekXMLErrorRep::GetMessages().IsEmpty(),
               "Without a reporter there should be no records");
        // Both calls have to cope with a missing reporter. The text must not be kept for later
        // either, which the count of 0 after the reinstallation confirms.
        vekXMLErrorRep::ReportGeneric(nullptr, "%s", "dropped");
        vekXMLErrorRep::Clear();
        vekXMLDoc document("Valid");
        vekString out;
        Assert(34, !document.TransformToString(GetDataFilePath("vekexsltUTest.xsl"), out),
               "No transform should run without a reporter");
        vekXMLErrorRep::SetReporter(installed);
        // This asks the handler directly for its errors. The 0 also depends on TestSchemaFailure
        // having cleared its records.
        Assert(35, installed->GetErrors().GetCount() == 0, "A text reported without a reporter should be dropped");
    }

    // What one thread reported: its name in every generic message and in the element of
    // every parse error.
    struct Reported
    {
        const char* name;
        // Filled by the thread itself while its reporter is still installed, and read by the main
        // thread only after Wait. It stays empty for a thread without a reporter of its own.
        vekString messages;
        // For a thread with its own reporter this says that exactly that one was found; for the
        // other thread it says that any was found.
        bool hadReporter = false;
    };

    // With a parse error at i = 0, 30, 60 up to 270, each thread also loads 10 broken documents.
    static const int MESSAGES_PER_THREAD = 300;

    // Reports generic messages and parse errors naming `name`, from the moment `go` is set.
    static void ReportAs(const char* name, const std::atomic<bool>& go)
    {
        // Threads that start early wait here, so that their reports overlap instead of running one
        // after another.
        while (!go.load())
            std::this_thread::yield();
        for (int i = 0; i < MESSAGES_PER_THREAD; ++i)
        {
            vekXMLErrorRep::ReportGeneric(nullptr, "%s message %d\n", name, i);
            if (i % 30 == 0)
            {
                // For "workerone" the text is "<a><workerone></a>". The end tag meets the still
                // open inner element, so libxml2's mismatch message names the thread that caused
                // it.
                std::istringstream bad("<a><" + std::string(name) + "></a>");
                vekXMLDoc document;
                document.LoadFromStream(bad, false);
            }
        }
    }

    // Runs ReportAs on a thread of its own, with a reporter of its own when `own`.
    static void StartReporter(platform::Thread& thread, Reported& into, bool own, const std::atomic<bool>& go)
    {
        // The thread keeps references to `into` and `go`, so the caller must keep both alive until
        // it has waited for the thread; `own` is copied.
        thread.Start(
            [&into, own, &go]
            {
                // Declared before the ThreadReporter and therefore destroyed after it, so the
                // handler is never gone while still installed.
                vekErrorHandler handler;
                if (own)
                {
                    const vekXMLErrorRep::ThreadReporter installed(handler);
                    into.hadReporter = vekXMLErrorRep::GetReporter() == &handler;
                    ReportAs(into.name, go);
                    // Must be read inside this block: once `installed` is destroyed, GetMessages
                    // no longer refers to this handler.
                    into.messages = vekXMLErrorRep::GetMessages();
                }
                else
                {
                    into.hadReporter = vekXMLErrorRep::GetReporter() != nullptr;
                    ReportAs(into.name, go);
                }
            });
    }

    // Two threads bring their own reporter, the third has none, and the main thread uses the
    // process-wide one. All four report at the same time, and afterwards each collected text may
    // name only its owner.
    void TestThreadReporters()
    {
        vekXMLErrorRep::Clear();
        std::atomic<bool> go{false};
        Reported first{"workerone", vekString()};
        Reported second{"workertwo", vekString()};
        Reported stray{"workerstray", vekString()};
        platform::Thread one;
        platform::Thread two;
        platform::Thread three;
        StartReporter(one, first, true, go);
        StartReporter(two, second, true, go);
        StartReporter(three, stray, false, go);
        // Released only after all three threads have been started. The main thread's own ReportAs
        // then finds the flag set and begins at once.
        go.store(true);
        ReportAs("mainthread", go);
        one.Wait();
        two.Wait();
        three.Wait();
        // Taken after all threads have ended, so a message that strayed into the process-wide
        // reporter would be in this text.
        const vekString main = vekXMLErrorRep::GetMessages();
        vekXMLErrorRep::Clear();

        const char* names[] = {"workerone", "workertwo", "workerstray", "mainthread"};
        struct Expected
        {
            int id;
            const char* owner;
            // A reference, not a copy: the texts it refers to live until the end of the function.
            const vekString& messages;
        } expected[] = {
            {45, "workerone", first.messages}, {46, "workertwo", second.messages}, {47, "mainthread", main}};
        for (const Expected& each : expected)
        {
            for (const char* name : names)
            {
                // None of the four names is contained in another, so a substring search is exact.
                // Three owners against four names make twelve checks, of which three expect a hit.
                const bool own = std::string(name) == each.owner;
                Assert(
                    each.id, each.messages.ContainsSubString(name) == own,
                    (std::string("The messages of ") + each.owner + (own ? " should" : " should not") + " name " + name)
                        .c_str());
            }
            bool whole = true;
            for (int i = 0; i < MESSAGES_PER_THREAD && whole; ++i)
            {
                vekString line;
                // The reporter turns "\n" into "\r\n". Including the line end keeps "message 1"
                // from being found inside "message 10", and a line torn apart by another thread
                // would not match.
                line.Format("%s message %d\r\n", each.owner, i);
                whole = each.messages.ContainsSubString(line.GetString());
            }
            Assert(each.id, whole,
                   (std::string("A message of ") + each.owner + " is missing from its reporter").c_str());
            Assert(each.id, Matches(each.messages, (std::string("mismatch: ") + each.owner).c_str()),
                   (std::string("The parse errors of ") + each.owner + " should land in its reporter").c_str());
        }
        Assert(48, first.hadReporter && second.hadReporter, "A thread's own reporter should be its reporter");
        Assert(48, !stray.hadReporter, "A thread without its own reporter should have none");
    }

    // One ErrorFields object serves all cases, and fields set for one case stay set for the next.
    // Reordering the cases would change the expected texts.
    void TestFormat()
    {
        vekXMLErrorRep::ErrorFields error;
        error.domain = vekXMLErrorRep::DOMAIN_XPATH;
        error.level = 2;
        error.message = "Invalid expression\n";
        error.expression = "/a/b[";
        error.position = 4;
        // Position 4 counts from 0, so four spaces put the mark below the "[" of "/a/b[". Level 2
        // gives the word "error".
        Assert(40, vekXMLErrorRep::FormatError(error).CompareWithCase(" XPath error : Invalid expression\n/a/b[\n    ^\n"),
               "An XPath error should show the expression and mark the position");
        // The expression has 5 characters, at positions 0 to 4. Position 5 is the first one
        // outside, and then the line with the expression is left out as well as the mark.
        error.position = 5;
        Assert(41, vekXMLErrorRep::FormatError(error).CompareWithCase(" XPath error : Invalid expression\n"),
               "A position past the expression should not be marked");
        error.domain = vekXMLErrorRep::DOMAIN_PARSER;
        error.level = 1;
        error.line = 4;
        Assert(42, vekXMLErrorRep::FormatError(error).CompareWithCase(" Entity: line 4: parser warning : Invalid expression\n"),
               "A parser error without file should name its line");
        error.file = "doc.xml";
        error.domain = 99;
        error.level = 7;
        // The file and line still appear although neither the domain nor the level is known.
        Assert(43, vekXMLErrorRep::FormatError(error).CompareWithCase(" doc.xml:4: Invalid expression\n"),
               "Unknown domains and levels should add no word");
        // Pairs of a libxml2 level and the expected severity: 0 to 3 are kept, and values outside
        // the known range, here -1 and 12, become 4.
        const int levels[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {-1, 4}, {12, 4}};
        for (const auto& level : levels)
            Assert(44, vekXMLErrorRep::MapLevel(level[0]) == level[1], "Wrong severity for a libxml2 level");
    }
};

VEK_REGISTER_UTEST(vekXMLErrorRepUTest);
