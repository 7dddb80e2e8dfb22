// The program replay test: recorded I++ programs (tst/data/IPPPrograms) played to the I++
// server simulator, the answers counted by one handler and asserted per program: counts,
// data and error texts, pattern matches and values. It fixes what an offline I++ server
// answers to sessions, versions, machine state, user enabling, error status, homing,
// coordinate systems and the collision volumes of the probe, the head and the quill.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekDBBox.h"
#include "vekDBBoxCO.h"
#include "vekIPPCoordinateSystem.h"
#include "vekMeasuredPoint.h"
#include "vekFile.h"
#include "vekIPPFileTester.h"
#include "vekIPPUTestWaitWhileBusy.h"
#include "vekIPPRxUtils.h"
#include "vekMeasuredPoint.h"
#include "vekPointArray.h"
#include "vekTmpUTestFile.h"
#include "vekIPPRxFileTestHandler.h"
#include "vekOemInfo.h"
#include "vekPattern.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"
#include "vekUTestIPPSimulator.h"
#include "vekUTestProcessorTimer.h"
#include "vekUTestTimer.h"
#include "vekUTestWaitFor.h"
#include "vekUtils.h"
#include "zolServerEvents.h"
#include "zolServerInterface.h"

#include <cstdlib>
#include <cstring>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

namespace
{
// The number fragment: optional blanks, sign, digits, point, digits, exponent, blanks.
const std::string N = " *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *";

// In these patterns bare parentheses are literal and the escaped ones make a group.
// ErrorPattern("3", "0008") gives ^Error(3, *0008, *"[^"]*", *"[^"]*")$, so severity and code must
// agree while the two texts may be anything without a quotation mark inside. An error whose text
// quotes an argument has to be compared another way, as TestScanArgumentErrors does with whole
// texts.
std::string ErrorPattern(const char* severity, const char* code)
{
    return std::string("^Error(") + severity + ", *" + code + ", *\"[^\"]*\", *\"[^\"]*\")$";
}

// A pattern that must match one data (or error) text of a program.
struct TextCheck
{
    bool error; // the error texts, else the data texts
    // Position among the texts the handler holds, from 0. A position with no text reads as an
    // empty string, so a pattern that needs characters fails there.
    int index;
    std::string pattern;
};

// Shorthand for the lists given to Check and CheckLast: Data(1, p) asks that the second data text
// of the program matches p.
TextCheck Data(int index, const std::string& pattern)
{
    return {false, index, pattern};
}

// The counterpart for error texts: Error(0, p) looks at the first error, whatever data came before
// it.
TextCheck Error(int index, const std::string& pattern)
{
    return {true, index, pattern};
}

// The counts a program must give; -1: not looked at. `atLeast`: the data count is a minimum.
struct Counts
{
    // In a list the order is completions, acknowledgements, data, errors, flag: {2, 3, 0, 1, 1}
    // means two commands completed, three acknowledged, no data and one error. A command that ends
    // in an error is acknowledged but not counted complete, so in the tables below completions
    // plus errors make the acknowledgements, as in 28 + 25 = 53 for Test0155.dme. AssertCounts
    // takes the acknowledgements first, so its arguments cannot be copied from here.
    int complete;
    int acknowledge;
    int data;
    int errors;
    int errorSeen; // -1 not looked at, 0 no error, 1 an error
    bool atLeast = false;
};
} // namespace

// One simulator and one runner connection serve the whole catalogue. What a program leaves on the
// server, such as the active tool, the part coordinate system or the stored systems, is what the
// next one meets, so the order of the calls in Run matters. Each program run resets the one
// counting handler before it sends anything; whatever a test still needs from a program must
// therefore be read out before the next program is run.
class vekIPPFileTesterUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Any program type but 1 and 5 ends the test here with a note and without a single
        // assertion, before the simulator is started.
        const int type = vekOemInfo::GetProgramType();
        if (type != 1 && type != 5)
        {
            AddNote("Tests have not been run as product is not Tarvik");
            return HasPassed();
        }
        // The offline server is our simulator, started here on a free port.
        vekTmpUTestFile record(this, "vekIPPFileTesterRecord.txt");
        // The simulator gets the path of the record file at its start, and TestRunnerLines reads
        // that same file at the very end. Without a simulator there is nothing to connect to, so
        // the test stops here with the one failed assertion.
        if (!Assert(1, m_simulator.StartOnFreePort({"-record", record.GetString()}),
                    "Unable to connect to server. (the I++ simulator did not start)"))
            return HasPassed();
        // TestHandler works on a handler of its own and needs no server. The stored coordinate
        // systems are cleared before the runner connects, because TestCoordSystemStorage starts
        // from an empty store and counts the names it finds there.
        TestHandler();
        DeleteServerCoordSystems();
        // The handler belongs to the runner's collection. m_handler only borrows it, so it has to
        // be fetched again if the runner is ever made anew.
        m_runner = std::make_unique<vekIPPFileTester>();
        m_handler = m_runner->GetHandler();
        // A failed connection or a server that is not offline skips the catalogue, but still goes
        // through the clean-up at the end of this method.
        if (!m_runner->Connect(GetServerAddress(), m_simulator.GetPort()))
            Assert(1, false, "Unable to connect to server.");
        else if (TestVersion())
        {
            // The same program that TestHome asserts later on, run here without looking at its
            // answers. Its last answer is expected to be the homed state, so the programs below
            // start with a homed machine.
            RunProgram("Test0004.dme");
            // Reads the part coordinate system into m_coordinateSystem. The tool offsets,
            // alignment volumes and collision volumes are computed with it, so this has to come
            // before all of those tests; it is not read again later.
            TestPartCoordinateSystem();
            Check("Test0001.dme", {2, 2, 0, 0, -1}, {}, 1, "0001-1 Empty session test failed.");
            Check("Test0056.dme", {2, 3, 0, 1, 1}, {Error(0, ErrorPattern("3", "0008"))}, 56,
                  "0056-1 StartSession while session active test failed.");
            Check("Test0002.dme", {3, 5, 0, 2, 1}, {Error(0, ErrorPattern("3", "0510"))}, 2,
                  "0002-1 Get invalid properties test failed.");
            TestEnumerations();
            Check("Test0006.dme", {3, 3, 1, 0, -1}, {Data(0, "^DMEVersion(\"1.7\")$")}, 6, "0006-1 GetDMEVersion test failed.");
            TestToolProperties();
            TestReportsAndDaemons();
            TestInhibitAndQualify();
            Check("Test0025.dme", {4, 4, 1, 0, -1}, {Data(0, "^FoundTool.Name(\"RefTool\")$")}, 25, "0025-1 FindTool test failed.");
            TestUserEnable();
            TestErrorStatus();
            TestCoordSystems();
            Check("Test0030.dme", {3, 3, 1, 0, -1}, {Data(0, "^GetMachineClass(\\<CartCMM\\|CartCMMWithRotaryTable\\>)$")}, 30,
                  "0030-1 GetMachineClass test failed.");
            // The AbortE program completes one command only, so the session it works in is opened
            // and closed by programs of their own around it. The same bracket stands around the
            // other programs that send a single event command.
            RunProgram("StartSession.dme");
            Check("Test0043.dme", {1, 2, 0, -1, 1}, {Error(0, ErrorPattern("2", "0006"))}, 43, "0043-1 AbortE test failed.");
            RunProgram("EndSession.dme");
            Check("Test0046.dme", {2, 3, 0, -1, 1}, {Error(0, ErrorPattern("3", "0502"))}, 46,
                  "0046-1 Get with bad param test failed.");
            Check("Test0053.dme", {2, 3, 0, -1, 1}, {Error(0, ErrorPattern("3", "0501"))}, 53,
                  "0053-1 Unsupported command test failed.");
            Check("Test0057.dme", {4, 4, 1, -1, 0}, {Data(0, "^Tool.Alignment(" + N + ", *" + N + ", *" + N + ", *" + N + ", *" + N + ", *" + N + ")$")},
                  57, "0057-1 GetProp(Tool.Alignment()) test failed.");
            Check("Test0058.dme", {4, 4, 1, -1, 0}, {Data(0, "^AvrRadius(" + N + ")$")}, 58, "0058-1 AvrRadius test failed.");
            TestToolC();
            TestRotarySpeed();
            // With 118 as the first number the method uses the ids 119 to 140.
            TestCoordSystemStorage(118);
            TestExpansionCoefficient();
            TestCsyCommandErrors();
            TestCsyTransformationErrors();
            TestScanArgumentErrors();
            Check("Test0003.dme", {3, 3, 0, 0, -1}, {}, 3, "0003-2 Set RefTool dummy test failed.");
            TestChangeToolAction();
            TestAlignmentVolumes();
            TestToolAlias();
            RunProgram("Test0003.dme");
            TestHome();
            TestHeadMoves();
            TestRadius();
            Test0042();
            TestGoTo();
            TestPtMeasReports();
            TestFixedScans();
            TestScanOnCurve();
            TestScanInPlane();
            TestCollisionVolumes();
            TestStepWidth();
            TestScanInCylinder();
            // Seven completions and one error make the eight acknowledgements. The one data text
            // is counted but not looked at.
            Counts refused{7, 8, 1, 1, -1};
            Check("Test0148.dme", refused, {}, 148, "0148-1 Set scanning property of non-scanning tool failed");
            // The text is compared only if an error arrived; without one the check above has
            // already failed. Counts of -1 all round make CheckLast look at the text alone, still
            // on the answers of Test0148.dme, since no program has run in between.
            if (m_handler->GetErrorCount() > 0)
                CheckLast({-1, -1, -1, -1, -1}, {Error(0, ErrorPattern("3", "0510"))}, 148,
                          "0148-2 Set scanning property of non-scanning tool error wrong");
            TestSetToolBadArgument();
            TestRunnerLines(record);
        }
        // The borrowed pointer is cleared first, because the object behind it goes away with the
        // runner. The connection is closed before the runner is destroyed.
        m_handler = nullptr;
        m_runner->Disconnect();
        m_runner.reset();
        return HasPassed();
    }

    const vekCoordinateSystem& GetCoordinateSystem() const { return m_coordinateSystem; }

private:
    // Declared before m_runner and so destroyed after it: members go in reverse order, and the
    // connection is gone before the server it leads to.
    vekUTestIPPSimulator m_simulator;
    std::unique_ptr<vekIPPFileTester> m_runner;
    // Borrowed from m_runner: null before Run has created the runner and again after the clean-up.
    // DataText, ErrorText, CountsHold and Point use it without a test for null, so they may be
    // called only in between.
    vekIPPRxFileTestHandler* m_handler = nullptr;
    // The server's part system as it was when TestPartCoordinateSystem ran; before that it holds
    // its default.
    vekCoordinateSystem m_coordinateSystem;

    // The counting handler on its own: points from data texts, counts, copies and reset.
    void TestHandler()
    {
        vekIPPRxFileTestHandler handler(vekIPPFileTester::GetAllCommandMask());
        // The first text gives (1, 2, 3) and (4, 5, 6), the second gives one point (0, 0, 0), and
        // the third gives (7, 8, 9) and (10, 0, 0). Values missing from the last group of a text
        // become 0, and a new text begins a new point even when the one before ended in the middle
        // of a group. That makes five points from three texts.
        handler.OnData("1,2,3,4,5,6");
        handler.OnData("ErrStatus(0)");
        handler.OnData("7,8,9,10");
        const vekPointArray& points = handler.GetPoints();
        // The count is tested before the points are fetched by index, so a handler that read too
        // few fails the assertion without going past the end of the array.
        const bool read = handler.GetPointCount() == 5 && points.GetCount() == 5 && *points.GetAt(0) == vekCoordinate(1, 2, 3) &&
                          *points.GetAt(1) == vekCoordinate(4, 5, 6) && *points.GetAt(2) == vekCoordinate(0, 0, 0) &&
                          *points.GetAt(3) == vekCoordinate(7, 8, 9) && *points.GetAt(4) == vekCoordinate(10, 0, 0);
        vekString message;
        message.Format("9001 - Data texts give one point per started three values (%d points)", handler.GetPointCount());
        Assert(9001, read, message);
        handler.OnAcknowledge();
        handler.OnComplete();
        handler.OnError("Error(3, 0502, \"x\", \"Incorrect arguments\")");
        // Clone returns a new object that the caller owns. The cast gives null for a copy of
        // another type, and the test for null stands first in the assertion so that the later
        // terms are not evaluated then.
        const std::unique_ptr<vekIPPRxHandler> copy(handler.Clone());
        const auto* counted = dynamic_cast<const vekIPPRxFileTestHandler*>(copy.get());
        // The copy reports three data texts while its list of texts is empty, so the count is kept
        // apart from the list. GetDataCount must not be taken as the length of GetDataTexts on a
        // copied handler.
        Assert(9002, counted != nullptr && counted->GetAcknowledgeCount() == 1 && counted->GetCompleteCount() == 1 &&
                         counted->GetDataCount() == 3 && counted->GetErrorCount() == 1 && counted->HasError() &&
                         counted->GetPointCount() == 5 && counted->GetDataTexts().GetCount() == 0 &&
                         counted->GetMask() == handler.GetMask(),
               "9002 - A copy takes the counts, flag and point count, not the texts");
        // RunProgram of the runner rests on this: a count, flag, text or point that survived the
        // reset would be added to the answers of the next program.
        handler.Reset();
        Assert(9003, handler.GetAcknowledgeCount() == 0 && handler.GetDataCount() == 0 && handler.GetCompleteCount() == 0 &&
                         handler.GetErrorCount() == 0 && !handler.HasError() && handler.GetPointCount() == 0 &&
                         handler.GetPoints().GetCount() == 0 && handler.GetDataTexts().GetCount() == 0 &&
                         handler.GetErrorTexts().GetCount() == 0,
               "9003 - Reset empties every count, flag, text and point");
        // One command that belongs in the mask and one of the three left out of it stand for the
        // whole table.
        Assert(9004, vekIPPFileTester::GetAllCommandMask().HasAny(vekIPPRxUtils::GetCommandMask("SetProp")) &&
                         !vekIPPFileTester::GetAllCommandMask().HasAny(vekIPPRxUtils::GetCommandMask("ReadAllTemperatures")),
               "9004 - The runner's mask holds every command but the temperature and tool-angle calculations");
    }

    // What the runner sent of a program: tags as written, only command lines the client knows.
    void TestRunnerLines(const vekString& record)
    {
        // The record has been growing since the simulator started and holds the commands of all
        // programs so far. Its present length marks where the lines of this program begin, so it
        // has to be read before the program is sent.
        vekString before;
        ReadWhole(record, before);
        RunProgram("RunnerLines.dme");
        // The four lines have 17, 17, 23 and 14 characters with their line ends, 71 in all, and
        // that is the growth the wait below looks for. The tags must come back with their leading
        // zeros and the event command with its E, and no line tagged 00010 is expected.
        const char* expected = "00007 IsHomed()\r\n00008 IsHomed()\r\nE0009 GetErrStatusE()\r\n00011 Home()\r\n";
        // The simulator writes its record as it reads; wait until the record holds as much as
        // the program should have sent (or the deadline passes), then compare.
        vekString after;
        // The wait ends when the record is long enough, not when it is right. A record with wrong
        // or additional lines thus goes on to the comparison and shows what was sent, where a wait
        // for equal texts would only run into its deadline.
        vekUTestWaitFor([&] {
            ReadWhole(record, after);
            return after.Length() >= before.Length() + static_cast<int>(std::strlen(expected));
        });
        // Only the part behind the old length is compared, so what earlier programs sent has no
        // influence.
        const vekString sent(after.GetString() + before.Length(), after.Length() - before.Length());
        vekString message;
        message.Format("9005 - The runner should send the program's four known command lines with their tags, sent [%s]",
                       sent.GetString());
        AssertText(9005, sent, expected, message.GetString());
        vekString detail;
        // Four commands complete and three of them answer with data: the two IsHomed and
        // GetErrStatusE, while Home has nothing to report. The counts are polled, so an answer
        // that comes in a little later is still taken.
        const bool counted = vekUTestWaitFor([&] {
            detail = vekString();
            return CountsHold({4, 4, 3, 0, 0}, detail);
        });
        Assert(9006, counted, vekString("9006 - Every sent command counted once") + detail);
    }

    static void ReadWhole(const vekString& path, vekString& text)
    {
        // The text is emptied first, so a file that cannot be opened gives an empty text and not
        // the content of an earlier call. ReadLine is repeated as long as it returns 13.
        text = vekString();
        vekFile file(path.GetString(), 'r');
        vekString line;
        while (file.IsOpen() && file.ReadLine(line) == 13)
        {
            // Each line gets the same line end, whatever the file has, so the lengths in
            // TestRunnerLines can be worked out from the expected text.
            text += line;
            text += "\r\n";
        }
    }

    // Runs tst/data/IPPPrograms/<name>; false when it could not be run or did not finish.
    bool RunProgram(const char* name)
    {
        vekString relative("IPPPrograms/");
        relative += name;
        vekUTestDataFilename path(this, relative.GetString());
        // The callers in this class do not look at the result. The runner resets the handler
        // before anything else, so a program that was not run leaves zero counts, and the count
        // assertions that follow a run report it.
        return m_runner->RunProgram(path);
    }

    // Returns a copy, empty when the program gave fewer texts. A pattern can then be tried on an
    // answer that did not come and simply fails to match. Only the upper end is tested, so the
    // index must not be negative.
    vekString DataText(int index) const
    {
        const vekString* text = index < m_handler->GetDataTexts().GetCount() ? m_handler->GetDataTexts()[index] : nullptr;
        return text != nullptr ? *text : vekString();
    }

    // The same for the error texts. Messages use ErrorText(0) even when there was no error and
    // then show an empty pair of brackets.
    vekString ErrorText(int index) const
    {
        const vekString* text = index < m_handler->GetErrorTexts().GetCount() ? m_handler->GetErrorTexts()[index] : nullptr;
        return text != nullptr ? *text : vekString();
    }

    // Whether the counts hold; `detail` says what the program gave.
    bool CountsHold(const Counts& counts, vekString& detail) const
    {
        const vekIPPRxFileTestHandler& h = *m_handler;
        // The temporary string of ErrorText lives until the whole call is finished, so its
        // characters can be passed to Format directly. The first error is shown because it usually
        // explains why the other counts are off.
        detail.Format(" (complete %d, acknowledged %d, data %d, errors %d%s%s)", h.GetCompleteCount(), h.GetAcknowledgeCount(),
                      h.GetDataCount(), h.GetErrorCount(), h.GetErrorCount() > 0 ? ", first error " : "",
                      h.GetErrorCount() > 0 ? ErrorText(0).GetString() : "");
        // A negative expectation switches its term off: {4, 4, -1, 0, -1} asks for four
        // completions, four acknowledgements and no error and leaves data and flag open. With
        // atLeast set and data 3, three or more data texts pass. The flag is compared as a truth
        // value, so 0 asks for no error and 1 for one.
        return (counts.complete < 0 || h.GetCompleteCount() == counts.complete) &&
               (counts.acknowledge < 0 || h.GetAcknowledgeCount() == counts.acknowledge) &&
               (counts.data < 0 || (counts.atLeast ? h.GetDataCount() >= counts.data : h.GetDataCount() == counts.data)) &&
               (counts.errors < 0 || h.GetErrorCount() == counts.errors) &&
               (counts.errorSeen < 0 || h.HasError() == (counts.errorSeen == 1));
    }

    // Runs the program and makes one assertion of its counts and text patterns.
    bool Check(const char* program, const Counts& counts, std::initializer_list<TextCheck> texts, int id, const char* message)
    {
        // Runs first and judges afterwards. The counts belong to this program alone, because the
        // run began with a reset, and the answers stay in the handler for further assertions by
        // the caller.
        RunProgram(program);
        return CheckLast(counts, texts, id, message);
    }

    // Judges the answers already in the handler, so it can follow Check or RunProgram without
    // sending anything. Everything goes into one assertion: the counts first, then the patterns in
    // their order up to the first that fails, which is named in the message. Its result lets
    // callers leave out tests that need these answers.
    bool CheckLast(const Counts& counts, std::initializer_list<TextCheck> texts, int id, const char* message)
    {
        vekString detail;
        bool holds = CountsHold(counts, detail);
        for (const TextCheck& check : texts)
        {
            // Once something is wrong the remaining patterns are not tried, so the message holds
            // the first cause only.
            if (!holds)
                break;
            vekPattern pattern(check.pattern.c_str());
            const vekString text = check.error ? ErrorText(check.index) : DataText(check.index);
            holds = pattern.Match(text);
            if (!holds)
            {
                vekString mismatch;
                mismatch.Format(" [%s] does not match %s", text.GetString(), check.pattern.c_str());
                detail += mismatch;
            }
        }
        vekString full(message);
        full += detail;
        return Assert(id, holds, full);
    }

    // The server's version; false (and the catalogue is not run) when it is not offline.
    bool TestVersion()
    {
        // The group is the middle one of the three fields between the parentheses, so register 1
        // holds the mode, for example Offline out of Version(abc, Offline, 12).
        vekPattern version("^Version([a-zA-Z0-9 ]+, *\\([a-zA-Z0-9_ ]+\\), *[0-9]+)$");
        RunProgram("Test0005.dme");
        const vekIPPRxFileTestHandler& h = *m_handler;
        // The version text is matched only after the counts have been found right, and it has to
        // be the only data text.
        const bool holds = h.GetCompleteCount() == 3 && h.GetAcknowledgeCount() == 3 && h.GetErrorCount() == 0 &&
                           h.GetDataCount() >= 1 && version.Match(DataText(0)) && h.GetDataCount() == 1;
        vekString message;
        message.Format("0005-1 YQVersion test failed. (data [%s])", DataText(0).GetString());
        Assert(5, holds, message);
        // Assert hands back its condition, so this records the failure and returns false in one
        // step. Run then leaves out the catalogue, whose expected values hold for a simulated
        // machine.
        if (!(version.HasRegister(1) && version.GetRegister(1) == "Offline"))
            return Assert(2, false, "Server not running in offline mode.");
        return true;
    }

    // Removes every coordinate system the server stores, through a server interface.
    void DeleteServerCoordSystems()
    {
        // The events object is declared before the interface that is given its address, so it
        // outlives it.
        zolServerEvents events;
        auto serverInterface = std::make_unique<zolServerInterface>(GetServerAddress(), &events);
        serverInterface->Initialise(false, 3, 1.0, true, m_simulator.GetPort(), 0);
        // The names come back as answers to this request, so they can be read only after the wait.
        // The loop below works on a local array and asks for one deletion per name.
        serverInterface->EnumCoordSystems();
        WaitWhileBusy(*serverInterface, 60.0);
        const vekStringArray names = serverInterface->GetCoordSystemNames();
        for (int i = 0; i < names.GetCount(); ++i)
            serverInterface->DeleteCoordSystem(*names[i]);
        // The deletions are requests as well. The interface is kept until they are done, since
        // destroying it earlier would end the connection with some of them still open.
        WaitWhileBusy(*serverInterface, 60.0);
        serverInterface.reset();
    }

    // The three lengths are the origin and the three angles go to SetEulerAngles, in the order in
    // which the six fields of a GetCsyTransformation answer are passed on.
    void SetCoordinateSystem(double x, double y, double z, double a, double b, double c)
    {
        m_coordinateSystem.SetOrigin(vekCoordinate(x, y, z));
        vekIPPCoordinateSystem::SetEulerAngles(m_coordinateSystem, a, b, c);
    }

    // Each of the six numbers takes two registers, its own group and the exponent group inside N.
    // Value i, counted from 0, is therefore in register 2 * i + 1: the origin in 1, 3 and 5, the
    // angles in 7, 9 and 11. Callers that read the values depend on this.
    static std::string TransformationPattern(const char* name)
    {
        std::string pattern = std::string("^") + name + "(";
        for (int i = 0; i < 6; ++i)
            pattern += (i > 0 ? ", *\\(" : "\\(") + N + "\\)";
        return pattern + ")$";
    }

    // The server's part coordinate system becomes the test's coordinate system.
    void TestPartCoordinateSystem()
    {
        Check("Test0177.dme", {3, 3, 1, 0, -1}, {}, 177, "0177-1 GetRotaryCsy calls failed.");
        vekPattern pattern(TransformationPattern("GetCsyTransformation").c_str());
        Assert(177, pattern.Match(DataText(0)), "177-2 Csy pattern didn't match expected");
        double values[6] = {0, 0, 0, 0, 0, 0};
        // Register 2 * i + 1 skips the exponent groups. A field that does not read as a number
        // counts as 0.
        for (int i = 0; i < 6; ++i)
            if (!pattern.GetRegister(2 * i + 1).GetAsDouble(values[i]))
                values[i] = 0.0;
        // From here on ToCsy and InTestCsy can work out expected values in the system the server
        // reports in.
        SetCoordinateSystem(values[0], values[1], values[2], values[3], values[4], values[5]);
    }

    // The first program accepts either state, as nothing has set it yet in this run. The second
    // must read back 0 and the third 1, in this order, so the user is left enabled for the
    // programs that follow.
    void TestUserEnable()
    {
        Check("Test0012.dme", {3, 3, 1, 0, -1}, {Data(0, "^IsUserEnabled([01])$")}, 12, "0012-1 IsUserEnabled (default) test failed.");
        Check("Test0013.dme", {4, 4, 1, 0, -1}, {Data(0, "^IsUserEnabled(0)$")}, 13, "0012-2 DisableUser/IsUserEnabled(0) test failed.");
        Check("Test0021.dme", {5, 5, 1, 0, -1}, {Data(0, "^IsUserEnabled(1)$")}, 21, "0021-2 EnableUser test failed.");
    }

    void TestErrorStatus()
    {
        Check("Test0014.dme", {3, 3, 1, 0, -1}, {Data(0, "^\"Machine in error state\"$")}, 14, "0014-1 GetErrorInfo(1000) test failed.");
        // Test0015.dme completes just the one GetErrStatusE command, so the session around it
        // comes from two programs of their own.
        RunProgram("StartSession.dme");
        Check("Test0015.dme", {1, 1, 1, 0, -1}, {Data(0, "^ErrStatus([01])$")}, 15, "0015-1 GetErrStatusE test failed.");
        vekPattern status("^ErrStatus(\\([01]\\))$");
        // The match is made before EndSession.dme runs, because that run resets the handler and
        // with it the data text. The pattern keeps its register, so the value can still be read
        // afterwards.
        const bool matched = status.Match(DataText(0));
        RunProgram("EndSession.dme");
        if (matched && status.HasRegister(1))
        {
            // The start value -1 is neither of the two states, so an unreadable register fails the
            // comparison with 0.
            int value = -1;
            if (!status.GetRegister(1).GetAsInteger(value))
                value = -1;
            Assert(15, value == 0, "0015-2 Expected Error status to be 0.");
        }
        else
            Assert(15, false, "0015-3 GetErrStatusE response not recognised.");
        // The number of status lines is open towards the top: three or more are accepted, where a
        // plain 3 would ask for exactly three.
        Counts xtd{3, 3, 3, 0, -1};
        xtd.atLeast = true;
        Check("Test0016.dme", xtd, {}, 16, "0016-1 GetXtdErrStatus test failed.");
        // The errors are left open here, since how many there are to clear is not what is tested;
        // five acknowledgements to four completions already show one command that did not
        // complete.
        Check("Test0020.dme", {4, 5, 1, -1, -1}, {Data(0, "^IsHomed([01])$")}, 20, "0020-1 ClearAllErrors test failed.");
    }

    // The program asks for the homed state twice. The first answer may be 0 or 1, as the machine
    // may have been homed already; the second follows Home() and must be 1. It is therefore only
    // text 1 that is read again below with the capturing group.
    void TestHome()
    {
        const std::string homed = "^IsHomed(\\([01]\\))$";
        Check("Test0004.dme", {5, 5, 2, 0, -1}, {Data(0, homed), Data(1, homed)}, 4, "0004-1 Home test failed.");
        vekPattern pattern(homed.c_str());
        if (pattern.Match(DataText(1)))
        {
            int value = -1;
            if (!pattern.GetRegister(1).GetAsInteger(value))
                value = -1;
            Assert(4, value == 1, "0004-2 After Home() command, home state should be 1");
        }
        else
            Assert(4, false, "0004-3 IsHomed response not recognised");
    }

    void TestEnumerations()
    {
        RunProgram("Test0022.dme");
        const vekIPPRxFileTestHandler& h = *m_handler;
        vekString detail;
        // The properties come in groups of six lines, so the number of data texts must be a
        // multiple of 6 while the number of groups is left open.
        Assert(22, CountsHold({4, 4, -1, 0, -1}, detail) && h.GetDataCount() % 6 == 0, vekString("0022-1 EnumAllProp test counts failed.") + detail);
        const char* const all = "^\"Speed\\|Accel\\.Min\\|Max\\|Def\\|Act\",\"Number\"$";
        const char* const number = "^\"Speed\\|Accel\",\"Number\"$";
        const char* const property = "^\"Speed\\|Accel\",\"Property\"$";
        // Two groups of six lines in the order in which they must arrive: four lines for the
        // limits and values, then the property line, then the number line. A changed order fails
        // even if all lines are there.
        const char* const order[12] = {all, all, all, all, property, number, all, all, all, all, property, number};
        if (h.GetDataCount() > 0)
        {
            // The message numbers run from 0022-2 to 0022-13, one for each line. Were there only
            // six lines, the other six would read as empty and fail one by one; with no data at
            // all a single assertion stands for the twelve.
            for (int i = 0; i < 12; ++i)
            {
                vekPattern pattern(order[i]);
                vekString message;
                message.Format("0022-%d EnumAllProp test matches failed. ([%s])", i + 2, DataText(i).GetString());
                Assert(22, pattern.Match(DataText(i)), message);
            }
        }
        else
            Assert(22, false, "0022-2 EnumAllProp test, no data.");
        // The budget is on this process's processor time: a busy machine delays the exchange
        // with the server, not the work the client does for it.
        const vekUTestProcessorTimer timer;
        RunProgram("Test0071.dme");
        // Taken straight after the run, before messages are put together, so only the exchange
        // itself counts against the 4 seconds.
        const double seconds = timer.GetElapsed();
        vekString message("0071-1 EnumAllProp timer test failed (");
        message.AppendDouble(seconds);
        message += ")";
        Assert(71, CountsHold({4, 4, -1, 0, -1}, detail) && h.GetDataCount() > 0 && seconds < 4.0, message + detail);
        const char* const either = "^\"Speed\\|Accel\",\"Number\\|Property\"$";
        // Eight data texts must come; the first four are also matched against the pattern.
        Check("Test0023.dme", {4, 4, 8, 0, -1}, {Data(0, either), Data(1, either), Data(2, either), Data(3, either)}, 23,
              "0023-1 EnumProp test failed.");
        // Four tools are the minimum, so further tools in the server's list do no harm.
        Counts tools{3, 3, 4, 0, -1};
        tools.atLeast = true;
        Check("Test0024.dme", tools, {}, 24, "0024-1 EnumTools test failed.");
    }

    void TestInhibitAndQualify()
    {
        Check("Test0035.dme", {3, 3, 0, 0, -1}, {}, 35, "0035-1 YQInhibit test failed.");
        Check("Test0036.dme", {3, 3, 0, 0, -1}, {}, 36, "0036-1 YQUninhibit test failed.");
        RunProgram("Test0037.dme");
        // The reference stays good across the program runs below: the runner resets this one
        // handler in place and does not make a new one.
        const vekIPPRxFileTestHandler& h = *m_handler;
        Assert(37, h.GetCompleteCount() == 3, "0037-1 YQIsToolQualified test failed.");
        Assert(37, h.GetAcknowledgeCount() == 3, "0037-2 YQIsToolQualified test failed.");
        Assert(37, h.GetErrorCount() == 0, "0037-3 YQIsToolQualified test failed.");
        Assert(37, h.GetDataCount() == 1, "0037-4 YQIsToolQualified test failed.");
        vekPattern qualified("^IsToolQualified([01])$");
        Assert(37, qualified.Match(DataText(0)), "0037-5 YQIsToolQualified test failed.");
        int value = -99;
        Assert(37, DataText(0).GetAsInteger(value), "0037-6 YQIsToolQualified test failed.");
        Assert(37, value == 1, "0037-7 YQIsToolQualified test failed.");
        // The pattern ends after the second text and has no closing anchor. The first text must be
        // empty here, where ErrorPattern would take any.
        const char* const noTool = "^Error(3, *1502, *\"\", *\"Tool not found\"";
        RunProgram("Test0175.dme");
        // The refused command is acknowledged but does not complete, which gives two completions,
        // one error and three acknowledgements. The same numbers hold for Test0176.dme.
        Assert(38, h.GetCompleteCount() == 2, "0038-1 YQIsToolQualified test failed.");
        Assert(38, h.GetAcknowledgeCount() == 3, "0038-2 YQIsToolQualified test failed.");
        Assert(38, h.GetErrorCount() == 1, "0038-3 YQIsToolQualified test failed.");
        Assert(38, h.GetDataCount() == 0, "0038-4 YQIsToolQualified test failed.");
        // The text is matched only when there is exactly one error, since with more of them the
        // first need not be the one meant; the other branch then fails with a message of its own.
        if (h.GetErrorCount() == 1)
            Assert(38, vekPattern(noTool).Match(ErrorText(0)), "0038-5 Arg \"tool.rubbish.a0.b0\" should have caused an error in Test0175.dme");
        else
            Assert(38, false, "0038-6 Test0175 did not fail with the correct number of errors");
        RunProgram("Test0176.dme");
        Assert(39, h.GetCompleteCount() == 2, "0039-1 SetTool(RubbishTool) test failed.");
        Assert(39, h.GetAcknowledgeCount() == 3, "0039-2  SetTool(RubbishTool) test failed.");
        Assert(39, h.GetErrorCount() == 1, "0039-3  SetTool(RubbishTool) test failed.");
        Assert(39, h.GetDataCount() == 0, "0039-4  SetTool(RubbishTool) test failed.");
        if (h.GetErrorCount() == 1)
            Assert(39, vekPattern(noTool).Match(ErrorText(0)), "0039-5 Arg  SetTool(RubbishTool) should have caused an error in Test0176.dme");
        else
            Assert(39, false, "0039-6 Test0176 did not fail with the correct number of errors");
    }

    // Four assertions with the id: acknowledgements, completions, data and the error flag.
    bool AssertCounts(int id, int acknowledgements, int completions, int data, bool error)
    {
        // The acknowledgements come before the completions in the parameters, the other way round
        // than in Counts. The error is tested through the flag and not through its count.
        const vekIPPRxFileTestHandler& h = *m_handler;
        vekString message;
        message.Format("%04d - Acknowledge count test failed (%d)", id, h.GetAcknowledgeCount());
        bool holds = Assert(id, h.GetAcknowledgeCount() == acknowledgements, message);
        message.Format("%04d - Complete count test failed (%d)", id, h.GetCompleteCount());
        // Assert stands on the left of the && so that it is called even when an earlier count was
        // wrong. Put the other way round, the first failure would keep the later assertions from
        // being made.
        holds = Assert(id, h.GetCompleteCount() == completions, message) && holds;
        message.Format("%04d - Data count test failed (%d)", id, h.GetDataCount());
        holds = Assert(id, h.GetDataCount() == data, message) && holds;
        message.Format("%04d - Error state test failed (first error [%s])", id, ErrorText(0).GetString());
        return Assert(id, h.HasError() == error, message) && holds;
    }

    void TestRotarySpeed()
    {
        RunProgram("Test0111.dme");
        AssertCounts(111, 6, 6, 2, false);
        vekPattern speed(("Tool.GoToPar.RSpeed(\\(" + N + "\\))$").c_str());
        // Each round makes three assertions from its own first id: 112 to 114 for the first
        // reading and 115 to 117 for the second. The message numbers follow as 1 + 3 * i to 3 + 3
        // * i, so 0111-1 to 0111-6.
        const int ids[2] = {112, 115};
        const double expected[2] = {10.0, 20.0};
        for (int i = 0; i < 2; ++i)
        {
            vekString message;
            message.Format("0111-%d R speed property test failed - %s GetProp data not matched.", 1 + 3 * i, i == 0 ? "first" : "second");
            Assert(ids[i], speed.Match(DataText(i)), message);
            double value = 0.0;
            message.Format("0111-%d R speed property test failed - Could not get double from pattern.", 2 + 3 * i);
            Assert(ids[i] + 1, speed.GetRegister(1).GetAsDouble(value), message);
            message.Format("0111-%d R speed property test failed - %s value should be %g (see DME file).", 3 + 3 * i,
                           i == 0 ? "first" : "second", expected[i]);
            // The two speeds, 10 and then 20, are what the program itself sets before each
            // reading, so this compares the value read with the value written.
            Assert(ids[i] + 2, std::fabs(value - expected[i]) <= 1e-9, message);
        }
    }

    void TestExpansionCoefficient()
    {
        RunProgram("Test0149.dme");
        vekString detail;
        Assert(149, CountsHold({4, 4, 1, -1, 0}, detail), vekString("0149-1 XpanCoefficient test failed.") + detail);
        vekPattern pattern(("^Part.XpanCoefficient(\\(" + N + "\\))$").c_str());
        const bool matched = pattern.Match(DataText(0));
        Assert(149, matched, "0149-2 XpanCoefficient test failed - get result differs from pattern.");
        double value = 0.0;
        Assert(149, pattern.GetRegister(1).GetAsDouble(value), "0149-3 XpanCoefficient test failed - could not get double from pattern");
        // The tolerance is a thousandth of the expected value 1e-6. An answer rounded to 0 would
        // be off by 1e-6 and fail, so the server has to give enough digits or an exponent.
        Assert(149, std::fabs(value - 1e-6) <= 1e-9, "0149-4 XpanCoefficient test failed - wrong value returned by getProp.");
    }

    void TestSetToolBadArgument()
    {
        RunProgram("Test0161.dme");
        vekString detail;
        // Three completions to five acknowledgements leave two commands that ended in an error.
        // Their number is left open in this check and asserted by itself below.
        Assert(161, CountsHold({3, 5, 0, -1, 1}, detail), vekString("0161-1 SetTool with bad arg test failed.") + detail);
        // Both texts are needed further down, so any other number of errors ends the method here
        // after one failure.
        if (m_handler->GetErrorCount() != 2)
        {
            Assert(161, false, "0161-2 SetTool with bad arg test failed, wrong number of errors.");
            return;
        }
        // Anything may follow the code. ErrorPattern would not do, as it refuses a text with a
        // quotation mark inside, and the arguments of these commands carry surplus quotation
        // marks.
        vekPattern any("^Error(3, *0502,.*$");
        Assert(161, any.Match(ErrorText(0)), "0161-3 Arg \"RefTool\"\" should have caused an error");
        Assert(161, any.Match(ErrorText(1)), "0161-4 Arg \"\"RefTool\"\" should have caused an error");
    }

    // Gives the name with its value as a group and no anchors, so callers can join several of
    // them. The first value is in register 1, the next in 3 and then 5, because the exponent group
    // inside N takes the registers between.
    static std::string Numbered(const char* name) { return std::string(name) + "(\\(" + N + "\\))"; }

    void TestToolProperties()
    {
        const std::string ptMeasPar = "^Tool.PtMeasPar.Approach(" + N + "), *Tool.PtMeasPar.Search(" + N +
                                      "), *Tool.PtMeasPar.Retract(" + N + "), *Tool.GoToPar.Speed(" + N + ")$";
        const std::string speed = Numbered("Tool.GoToPar.Speed") + "$";
        // Makes RefTool the active tool. The programs that read or set properties of Tool after it
        // mean this tool, so it has to stay in front.
        Check("Test0003.dme", {3, 3, 0, 0, -1}, {}, 3, "0003-1 Set RefTool test failed.");
        Check("Test0034.dme", {4, 4, 2, 0, -1},
              {Data(0, "^Tool.ER([ *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *]*)$"), Data(1, ptMeasPar)}, 34,
              "0034-1 Get properties of RefTool test failed.");
        Check("Test0054.dme", {3, 3, 1, 0, -1}, {Data(0, "^Tool.PtMeasPar.Approach.Max(" + N + "), *Tool.PtMeasPar.Search(" + N + ")$")},
              54, "0054-1 Get properties of RefTool test failed.");
        Check("Test0038.dme", {4, 4, 1, 0, -1}, {Data(0, speed)}, 38, "0038-1 Set property test failed.");
        // The write is answered with severity 1, and the program goes on: two readings still
        // arrive and the second has the form of a speed. The write in Test0055.dme is answered
        // with severity 3.
        Check("Test0039.dme", {3, 4, 2, -1, 1}, {Data(1, speed), Error(0, ErrorPattern("1", "0504"))}, 39,
              "0039-1 Set property test failed.");
        Check("Test0055.dme", {2, 3, 1, -1, 1}, {Error(0, ErrorPattern("3", "0502"))}, 55, "0055-1 Set property test failed.");

        // Several properties in one SetProp.
        RunProgram("Test0104.dme");
        vekString detail;
        // The single values are looked at only when the counts hold, since without the one data
        // text there would be nothing to read.
        if (Assert(104, CountsHold({8, 8, 1, 0, -1}, detail),
                   vekString("0104-1 Set multiple properties test failed, (is ZOLserver in offline mode).") + detail))
        {
            vekPattern multi(("^" + Numbered("Tool.GoToPar.Speed") + ", *" + Numbered("Tool.GoToPar.Accel") + ", *" +
                              Numbered("Tool.PtMeasPar.Accel") + " *$")
                                 .c_str());
            vekString message;
            message.Format("0104-2 Set multiple properties test failed. ([%s])", DataText(0).GetString());
            Assert(104, multi.Match(DataText(0)), message);
            // Register 5 is the value of the third property. If it is there, the registers 1 and 3
            // of the other two are as well.
            if (multi.HasRegister(5))
            {
                const double expected[3] = {120, 0.5, 0.75};
                const char* const messages[3] = {"0104-3 SetProp with multiple properties- GoTo.Speed wrong",
                                                 "0104-4 SetProp with multiple properties- GoTo.Accel wrong",
                                                 "0104-5 SetProp with multiple properties- PtMeas.Accel wrong"};
                for (int i = 0; i < 3; ++i)
                {
                    double value = 0.0;
                    if (!multi.GetRegister(2 * i + 1).GetAsDouble(value))
                        value = 0.0;
                    // All three properties were written by one command, so a value that is off
                    // here while the others are right means that part of the list was lost or
                    // mixed up.
                    Assert(104, std::fabs(value - expected[i]) <= 1e-9, messages[i]);
                }
            }
            else
                Assert(104, false, "0104-6 Did not recognise GetProp response.");
        }
        // Calibration errors: refused for a tool never qualified, read for a qualified one,
        // with their limits, and refused again for a found tool without them.
        Check("Test0150.dme", {8, 13, 0, 5, -1}, {}, 150, "0150-1 Calibration errors are wrong when no props.");
        Check("Test0151.dme", {8, 8, 5, 0, -1}, {}, 151, "0151-1 Calibration errors are wrong.");
        // The 25 refusals are acknowledged but not completed, so 28 completions and 25 errors give
        // 53 acknowledgements; the 25 data texts come from commands that did complete.
        Check("Test0155.dme", {28, 53, 25, 25, -1}, {}, 155, "0155-1 Calibration errors are wrong.");
        // The pattern stops after the value and has no closing anchor, so it is the number and its
        // five decimals that count.
        Check("Test0156.dme", {8, 8, 1, 0, -1}, {Data(0, "^Tool.ER(0.10000)")}, 156, "0156-1 SetProp.ER() / GetProp.ER() failed");
        RunProgram("StartSession.dme");
        Check("Test0031.dme", {1, 1, 1, 0, -1}, {Data(0, ptMeasPar)}, 31, "0031-1 GetPropE test failed.");
        RunProgram("EndSession.dme");
        Check("Test0162.dme", {4, 4, 1, -1, 0}, {}, 162, "0162-1 IsAlignable() test failed.");
        // Without data an empty text is matched, which fails the assertion.
        Assert(162, vekPattern("^Tool.IsAlignable(0)$").Match(m_handler->GetDataCount() > 0 ? DataText(0) : vekString()),
               "0162-2 IsAlignable() test failed - output differs from pattern.");
        TestToolOffsets();
        Check("Test0165.dme", {9, 12, 0, 3, 1}, {}, 165, "0165-1 AvrOffsets(NoTool, UnDefTool, BaseTool) test failed.");
        // The lower-limit programs write values that the server warns about, and they stand near
        // the end of this method, after the checks that read ordinary values.
        TestLowerLimits();

        // 200 writes and 200 reads of one property in one program each.
        // Budgets on this process's processor time, scaled to the reference machine.
        const vekUTestProcessorTimer timer;
        // 200 writes and three other commands make 203. The writes return no data; in the second
        // program the 200 reads return one text each.
        Check("Test0173.dme", {203, 203, 0, 0, 0}, {}, 173, "0173-1 Error sending GetProps");
        // The measured time is multiplied by the speed factor of the machine, so the same budget
        // of seconds can be used on slow and fast ones.
        double seconds = timer.GetElapsed() * GetMachineSpeedFactor();
        vekString message;
        message.Format("0173-2 SetProps took to long, expected < 25.0 got %.2f", seconds);
        // The time is still measured and put into the message when timed checks are skipped; only
        // the verdict is then left out.
        Assert(173, seconds < 25.0 || AreTimedChecksSkipped(), message);
        // A second timer is started here, since the first goes on counting from its creation and
        // would charge the writes to the reads.
        const vekUTestProcessorTimer readTimer;
        Check("Test0174.dme", {203, 203, 200, 0, 0}, {}, 174, "0174-1 Error sending SetProps");
        seconds = readTimer.GetElapsed() * GetMachineSpeedFactor();
        message.Format("0174-2 GetProps took to long, expected < 15.0 got %.2f", seconds);
        Assert(174, seconds < 15.0 || AreTimedChecksSkipped(), message);

        // Tags reused after a GoTo: following, rolled over, not following.
        Check("Test0195.dme", {5, 5, 0, 0, 0}, {}, 175, "0195 Error using sequential setprop tag after goto");
        Check("Test0196.dme", {5, 5, 0, 0, 0}, {}, 175, "0196 Error using rolled over setprop tag after goto");
        Check("Test0197.dme", {5, 5, 0, 0, 0}, {}, 175, "0197 Error using  non-consecutive setprop tag after goto");
        TestErrorState();
    }

    // The point in the system: origin subtracted, then turned onto its axes.
    static vekCoordinate ToCsy(const vekCoordinate& point, const vekCoordinateSystem& system)
    {
        // The point goes through vekMeasuredPoint to get the transformation that measured points
        // use. It is changed in place on a local object, so the argument stays as it is. For an
        // origin of (-100, 200, 300) the point (0, 0, 0) first becomes (100, -200, -300) and is
        // then turned onto the axes.
        vekMeasuredPoint measured(point, point, 0.0);
        measured.TransformToCsy(system);
        return measured.GetTouchPoint();
    }

    // The offsets of the active tool with the head turned, in a part system the program moves
    // and turns, and of the found tool with the head upright, in the test's system.
    void TestToolOffsets()
    {
        // The part system that the first program sets up on the server, built here a second time
        // to work out the expected value. Moving and then turning has to stay in this order, to
        // agree with the program.
        vekCoordinateSystem turned;
        turned.Translate(vekCoordinate(-100, 200, 300));
        turned.RotateZ(-90);
        // Both rows describe an offset of 136. With the head upright it is (0, 0, -136); with the
        // head turned by 45 degrees it is split into 136 * 0.70710678 = 96.166522 along X and the
        // same along -Z. The first row goes through two systems, the test's own first and the
        // turned one after it, which is why its ToCsy calls are nested.
        const struct
        {
            const char* program;
            int id;
            Counts counts;
            const char* object;
            vekCoordinate expected;
            const char* messages[3];
        } OFFSETS[] = {
            {"Test0163.dme",
             163,
             {7, 7, 1, -1, 0},
             "Tool",
             ToCsy(ToCsy(vekCoordinate(96.166522, 0, -96.166522), m_coordinateSystem), turned),
             {"0163-1 AvrOffsets(Tool) test failed.", "0163-2 AvrOffsets(Tool) test failed - output differs from pattern.",
              "0163-3 AvrOffsets(Tool) test failed - values different."}},
            {"Test0164.dme",
             164,
             {5, 5, 1, -1, 0},
             "FoundTool",
             ToCsy(vekCoordinate(0, 0, -136), m_coordinateSystem),
             {"0164-1 AvrOffsets(FoundTool) test failed.", "0164-2 AvrOffsets(FoundTool) test failed - output differs from pattern.",
              "0164-3 AvrOffsets(FoundTool) test failed - values different."}},
        };
        for (const auto& offsets : OFFSETS)
        {
            Check(offsets.program, offsets.counts, {}, offsets.id, offsets.messages[0]);
            // With no data the pattern is tried on an empty text, so the missing answer shows up
            // in the second message of the row.
            const vekString text = m_handler->GetDataCount() > 0 ? DataText(0) : vekString();
            vekPattern pattern(("^" + std::string(offsets.object) + ".AvrOffsets(\\(" + N + "\\), *\\(" + N + "\\), *\\(" + N + "\\))$").c_str());
            const bool matched = pattern.Match(text);
            Assert(offsets.id, matched, vekString(offsets.messages[1]) + " [" + text + "]");
            double values[3] = {0.0, 0.0, 0.0};
            // Registers 1, 3 and 5 hold the three offsets, as the exponent groups take 2 and 4.
            // Without a match the registers are left alone and the values stay 0.
            for (int i = 0; matched && i < 3; ++i)
                if (!pattern.GetRegister(2 * i + 1).GetAsDouble(values[i]))
                    values[i] = 0.0;
            const vekCoordinate& e = offsets.expected;
            vekString message;
            message.Format("%s (expected %.6f, %.6f, %.6f)", offsets.messages[2], e.GetX(), e.GetY(), e.GetZ());
            // Each axis has to be nearer than 0.0001 by itself. That is coarse enough for an
            // answer with a few decimals and fine enough to notice a wrong turn or a missing
            // origin.
            Assert(offsets.id,
                   std::fabs(values[0] - e.GetX()) < 0.0001 && std::fabs(values[1] - e.GetY()) < 0.0001 &&
                       std::fabs(values[2] - e.GetZ()) < 0.0001,
                   message);
        }
    }

    // Motion parameters written below their lower limits: the warning of each write and the
    // refusal of the motion that would use it, every text in its place.
    void TestLowerLimits()
    {
        // The texts come in pairs: the write is answered with severity 1 and code 0504, the motion
        // that would use the value with severity 3 and code 0510. Text 2 * k is thus the warning
        // and 2 * k + 1 the refusal for the same property. The spelling differs between the
        // tables, Bad Property here and Bad property in the other two.
        static const char* const GOTO[] = {
            "Error(1, 0504, \"[5140] GoToPar.Speed must be greater than 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5140] GoToPar.Speed must be greater than 0.0\", \"Bad Property\")",
            "Error(1, 0504, \"[5141] GoToPar.Accel must be greater than 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5141] GoToPar.Accel must be greater than 0.0\", \"Bad Property\")",
            "Error(1, 0504, \"[5144] GoToPar.RSpeed must be greater than 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5144] GoToPar.RSpeed must be greater than 0.0\", \"Bad Property\")",
            "Error(1, 0504, \"[5145] GoToPar.BlendDistance must be greater than or equal to 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5145] GoToPar.BlendDistance must be greater than or equal to 0.0\", \"Bad Property\")"};
        static const char* const PTMEAS[] = {
            "Error(1, 0504, \"[5146] PtMeasPar.Speed must be greater than 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5146] PtMeasPar.Speed must be greater than 0.0\", \"Bad property\")",
            "Error(1, 0504, \"[5147] PtMeasPar.Accel must be greater than 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5147] PtMeasPar.Accel must be greater than 0.0\", \"Bad property\")",
            "Error(1, 0504, \"[5149] PtMeasPar.Search must be greater than or equal to 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5149] PtMeasPar.Search must be greater than or equal to 0.0\", \"Bad property\")"};
        // Fifteen texts are seven pairs and one single warning with an empty first text. It stands
        // at position 10, so the pairs behind it begin at the odd positions 11 and 13. A new text
        // put into the table moves all that follow, and their positions are asserted.
        static const char* const SCAN[] = {
            "Error(1, 0504, \"[5153] ScanPar.Speed must be greater than 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5153] ScanPar.Speed must be greater than 0.0\", \"Bad property\")",
            "Error(1, 0504, \"[5152] ScanPar.KSpeed must be greater than 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5152] ScanPar.KSpeed must be greater than 0.0\", \"Bad property\")",
            "Error(1, 0504, \"[5155] ScanPar.Accel must be greater than 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5155] ScanPar.Accel must be greater than 0.0\", \"Bad property\")",
            "Error(1, 0504, \"[5154] ScanPar.KAccel must be greater than 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5154] ScanPar.KAccel must be greater than 0.0\", \"Bad property\")",
            "Error(1, 0504, \"[5159] ScanPar.Filter must be greater than or equal to 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5159] ScanPar.Filter must be greater than or equal to 0.0\", \"Bad property\")",
            "Error(1, 0504, \"\", \"Argument out of range\")",
            "Error(1, 0504, \"[5160] ScanPar.DeadZone must be greater than or equal to 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5160] ScanPar.DeadZone must be greater than or equal to 0.0\", \"Bad property\")",
            "Error(1, 0504, \"[5161] ScanPar.BlendDistance must be greater than or equal to 0.0\", \"Argument out of range\")",
            "Error(3, 0510, \"[5161] ScanPar.BlendDistance must be greater than or equal to 0.0\", \"Bad property\")"};
        // In each row completions and errors add up to the acknowledgements: 12 + 8 = 20, 14 + 6 =
        // 20 and 24 + 15 = 39. The error count has to agree with textCount, or texts would be left
        // unlooked at or searched for in vain.
        const struct
        {
            const char* program;
            int id;
            Counts counts;
            const char* message;
            const char* const* texts;
            int textCount;
            const char* missing; // prefix of the per-text messages, with the text's number; null: the text alone
        } LIMITS[] = {
            {"Test0166.dme", 166, {12, 20, 4, 8, 1}, "0166-1 Wrong errors when setting GoToPar properties at bad lower limits", GOTO, 8,
             "0166-%d Missing "},
            {"Test0167.dme", 167, {14, 20, 4, 6, 1}, "0166-2 Wrong errors when setting PtMeasPar properties at bad lower limits", PTMEAS,
             6, nullptr},
            {"Test0168.dme", 168, {24, 39, 9, 15, 1}, "0166-3 Wrong errors when setting ScanPar properties at bad lower limits", SCAN, 15,
             nullptr},
        };
        vekStringArray errors;
        for (const auto& limits : LIMITS)
        {
            RunProgram(limits.program);
            vekString detail;
            Assert(limits.id, CountsHold(limits.counts, detail), vekString(limits.message) + detail);
            // The texts are taken over into an array of this method once per program, before the
            // search.
            errors.Assign(m_handler->GetErrorTexts());
            for (int k = 0; k < limits.textCount; ++k)
            {
                vekString message;
                // The counts assertion is number 1 of the program, so the texts are numbered from
                // k + 2, giving 0166-2 to 0166-9 for the eight texts.
                if (limits.missing != nullptr)
                    message.Format(limits.missing, k + 2);
                message += limits.texts[k];
                // Finding the text is not enough; it must be at its own place. A missing error
                // shifts all later ones, so one gap shows as a row of failures with the place
                // where each text was found.
                const int at = errors.Find(limits.texts[k]);
                if (at != k)
                {
                    vekString where;
                    where.Format(" (found at %d, got [%s])", at, errors.GetString(k).GetString());
                    message += where;
                }
                Assert(limits.id, at == k, message);
            }
        }
    }

    // A malformed SetProp puts the server in the error state; two more commands are refused
    // until ClearAllErrors, and the refused writes changed nothing.
    void TestErrorState()
    {
        RunProgram("Test0208.dme");
        // Seven completions and three errors make the ten acknowledgements. The three errors are
        // the malformed write itself and the two commands refused because of it.
        const vekIPPRxFileTestHandler& h = *m_handler;
        Assert(208, h.GetCompleteCount() == 7, "Expect 7 Complete Cmds");
        Assert(208, h.GetErrorCount() == 3, "Expect 3 Errors");
        Assert(208, h.GetAcknowledgeCount() == 10, "Expect 10 Acks");
        Assert(208, h.GetDataCount() == 4, "Expect 4 data");
        Assert(208, h.HasError(), "Expect Error State");
        Assert(208, h.GetErrorTexts().GetCount() == 3, "Expected 3 Errors");
        // Compared with the case of the letters and as a whole, so the wording of the server's
        // refusal is fixed here.
        const char* const REFUSED = "Error(2, 0514, \"Cannot run command as ZOLServer is in the Error state\", \"Use ClearAllErrors To Continue\")";
        // Errors and data are two lists with positions of their own, so the table fixes the order
        // within each list but not how errors and data followed one another. The last data text is
        // the one that counts most: the speed still reads 100 after the refused writes.
        const struct
        {
            bool error;
            int index;
            const char* text;
        } TEXTS[] = {{true, 0, "Error(3, 0502, \"Tool.GoToPar.Speed(n)\", \"Incorrect arguments\")"},
                     {true, 1, REFUSED},
                     {true, 2, REFUSED},
                     {false, 0, "(Tool.GoToPar.Speed(n))"},
                     {false, 1, "(Tool.GoToPar.Speed(n))"},
                     {false, 2, "(Tool.GoToPar.Speed(1))"},
                     {false, 3, "Tool.GoToPar.Speed(100.000000)"}};
        for (const auto& expected : TEXTS)
        {
            const vekString actual = expected.error ? ErrorText(expected.index) : DataText(expected.index);
            vekString message;
            message.Format("Expected \"%s\" as %s text %d, got \"%s\"", expected.text, expected.error ? "error" : "data", expected.index,
                           actual.GetString());
            // CompareWithCase is true for equal texts, so it can be the condition as it stands.
            Assert(208, actual.CompareWithCase(expected.text), message);
        }
    }

    void TestReportsAndDaemons()
    {
        Check("Test0007.dme", {3, 3, 0, 0, -1}, {}, 7, "0007-1 OnPtMeasReport with Tool.A() and Tool.B() test failed.");
        // Programs that complete only one event command get their session from the programs around
        // them; Test0007.dme and Test0032.dme need none, as their three commands bring their own.
        RunProgram("StartSession.dme");
        Check("Test0008.dme", {1, 1, 0, 0, -1}, {}, 8, "0008-1 OnMoveReportE with Tool.A() and Tool.B() test failed.");
        RunProgram("EndSession.dme");
        Check("Test0032.dme", {3, 3, 0, 0, -1}, {}, 32, "0032-1 OnScanReport test failed.");
        Check("Test0033.dme", {3, 3, 0, 0, -1}, {}, 33, "0033-1 OnScanReport with Tool.A() and Tool.B() test failed.");
        RunProgram("StartSession.dme");
        // The move report is started once more, now within the same session as the stop command.
        // That gives StopAllDaemons a running daemon to stop.
        RunProgram("Test0008.dme");
        Check("Test0040.dme", {1, 1, 0, 0, -1}, {}, 40, "0040-1 StopAllDaemons test failed.");
        RunProgram("EndSession.dme");
        // Runs in a session of its own after all daemons have been stopped, so the daemon it names
        // is not found and the command ends in the error.
        Check("Test0041.dme", {2, 3, 0, -1, 1}, {Error(0, ErrorPattern("2", "0513"))}, 41,
              "0041-1 StopDaemon (Daemon not found) test failed.");

        // A point report: position, the measured direction kind 2 and a rotary angle of 0.
        RunProgram("Test0152.dme");
        const vekIPPRxFileTestHandler& h = *m_handler;
        vekString detail;
        bool holds = false;
        vekPattern point(("^X(\\(" + N + "\\)), *Y(\\(" + N + "\\)), *Z(\\(" + N + "\\)), *IJKAct(2), *R(\\(" + N + "\\))$").c_str());
        // Three steps, each only if the one before went well: the counts, the form of the text,
        // and the angle. The detail text names the step that failed, and the single assertion at
        // the end reports it.
        if (!(h.GetCompleteCount() == 5 && h.GetAcknowledgeCount() == 5 && h.GetErrorCount() == 0 && h.GetDataCount() == 1))
            detail.Format("Count failed(wanted,got), complete(5,%d), Ack(5,%d), Error(0,%d), Data(1,%d)", h.GetCompleteCount(),
                          h.GetAcknowledgeCount(), h.GetErrorCount(), h.GetDataCount());
        else if (!point.Match(DataText(0)))
            detail.Format("Data did not match pattern [%s]", DataText(0).GetString());
        else
        {
            // Cut at the commas, the answer has five pieces, X, Y, Z, IJKAct and R, so the angle
            // is piece 4. With the letter and the parentheses removed from R(0.0) only the number
            // is left to read.
            vekStringArray pieces;
            pieces.Tokenise(DataText(0).GetString(), ",");
            vekString r = pieces.GetCount() > 4 ? *pieces[4] : vekString();
            r.RemoveChars("R()");
            // Starts away from 0, so an angle that cannot be read does not look like the expected
            // 0 in the message.
            double value = 1.0;
            if (!r.GetAsDouble(value) || std::fabs(value) > 1e-9)
                detail.Format("RValue not zero, was %lf", value);
            else
                holds = true;
        }
        Assert(152, holds, vekString("0152-1 OnPtMeasReport(X(),Y(),Z(),IJKAct()) failed.<br>") + detail);

        // A scan report: the direction kind 1 and the rotary angle of 45 degrees.
        RunProgram("Test0153.dme");
        vekStringArray pieces;
        // With no data an empty text is cut up, which leaves too few pieces for the tests below.
        pieces.Tokenise(h.GetDataCount() > 0 ? DataText(0).GetString() : "", ",");
        vekPattern number(("^\\(" + N + "\\)$").c_str());
        int kind = -1;
        double angle = 0.0;
        // The order of the terms matters: the number of pieces is tested before pieces 3 and 4 are
        // touched, and the values are read before they are compared. Scan data come without the
        // names in front, so the two pieces must be plain numbers, here the kind 1 and the angle
        // 45.
        const bool scan = h.GetCompleteCount() == 9 && h.GetAcknowledgeCount() == 9 && h.GetErrorCount() == 0 &&
                          h.GetDataCount() == 1 && pieces.GetCount() > 4 && number.Match(*pieces[3]) && number.Match(*pieces[4]) &&
                          pieces[3]->GetAsInteger(kind) && kind == 1 && pieces[4]->GetAsDouble(angle) &&
                          std::fabs(angle - 45.0) <= 1e-9;
        vekString message;
        message.Format("0153-1 OnScanReport(X(),Y(),Z(),IJKAct(), R()) failed. (data [%s])", DataText(0).GetString());
        Assert(153, scan, message);
    }

    void TestToolC()
    {
        Check("Test0067.dme", {3, 3, 1, 0, -1}, {Data(0, "^Tool.A(" + N + "), *Tool.B(" + N + "), *Tool.C(" + N + ")$")}, 67,
              "0067-1 Get with Tool.C() test failed.");
        Check("Test0068.dme", {3, 3, 0, 0, -1}, {}, 68, "0068-1 OnPtMeasReport with Tool.C() test failed.");
        Check("Test0069.dme", {5, 5, 0, 0, -1}, {}, 69, "0069-1 OnScanReport with Tool.C() test failed.");
        // OnMoveReportE is a single event command as in TestReportsAndDaemons, so the session is
        // again opened and closed around it.
        RunProgram("StartSession.dme");
        Check("Test0070.dme", {1, 1, 0, 0, -1}, {}, 70, "0070-1 OnMoveReportE with Tool.C() test failed.");
        RunProgram("EndSession.dme");
    }

    // The angle A is in register 1 and B in register 3, as register 2 is the exponent group of A.
    static std::string HeadPattern() { return "^Tool.A(\\(" + N + "\\)), *Tool.B(\\(" + N + "\\))$"; }

    // The head angles of the text within 5 degrees of (a, b).
    void HeadCheck(const vekString& text, double a, double b, int id, const char* moved, const char* unknown)
    {
        vekPattern head(HeadPattern().c_str());
        // Register 3 must be there, as it holds B. A text of another form fails with the message
        // `unknown` and ends the check, so each call makes exactly one assertion.
        if (!head.Match(text) || !head.HasRegister(3))
        {
            Assert(id, false, unknown);
            return;
        }
        double gotA = 0.0;
        double gotB = 0.0;
        if (!head.GetRegister(1).GetAsDouble(gotA))
            gotA = 0.0;
        if (!head.GetRegister(3).GetAsDouble(gotB))
            gotB = 0.0;
        vekString message;
        message.Format("%s (A %g, B %g; expected %g, %g)", moved, gotA, gotB, a, b);
        // The plain differences are compared, without wrapping round: 359 does not count as near
        // 0. The limit of 5 degrees leaves room for a head that can stop only at certain angles.
        Assert(id, std::fabs(gotA - a) < 5.0 && std::fabs(gotB - b) < 5.0, message);
    }

    void TestHeadMoves()
    {
        // AlignTool answers with a triple of bare numbers separated by commas, and it comes first;
        // the head angles asked for afterwards are data text 1.
        const std::string triple = "^\\(" + N + "\\),\\(" + N + "\\),\\(" + N + "\\)$";
        Check("Test0009.dme", {4, 4, 1, 0, -1}, {Data(0, HeadPattern())}, 9, "0009-1 GoTo(Tool.A(45), Tool.B(90)) test failed.");
        HeadCheck(DataText(0), 45, 90, 9, "0009-2 Head move with GoTo failed.", "0009-3 Failed to recognise Get(Tool.A(), Tool.B())");
        Check("Test0010.dme", {4, 4, 2, 0, -1}, {Data(0, triple), Data(1, HeadPattern())}, 10, "0010-1 AlignTool test failed.");
        // Only A has to change for a tool along Z. The 90 expected for B is the angle to which the
        // program before turned the head, so the two have to run in this order.
        HeadCheck(DataText(1), 0, 90, 10, "0010-2 Head move with AlignTool(0,0,1,0) failed.",
                  "0010-3 Failed to recognise Get(Tool.A(), Tool.B())");
        Check("Test0045.dme", {4, 4, 2, 0, -1}, {Data(0, triple), Data(1, HeadPattern())}, 45, "0045-1 AlignTool test failed.");
        // The direction (0, 0.707, 0.707) lies halfway between Y and Z, which needs A at 45 and,
        // unlike the case before, B at 0.
        HeadCheck(DataText(1), 45, 0, 45, "0045-2 Head move with AlignTool(0, 0.707, 0.707,0) failed.",
                  "0045-3 Failed to recognise Get(Tool.A(), Tool.B())");
    }

    void TestRadius()
    {
        Check("Test0179.dme", {11, 11, 2, 0, -1}, {}, 179, "0179-1 Get(R()) calls failed.");
        // Both texts are judged only when exactly two came. Any other number puts an empty text in
        // their place and fails both assertions.
        const bool two = m_handler->GetDataCount() == 2;
        // Takes the radius 2 with one or more zeros behind it, so the number of decimals in the
        // answer is free.
        vekPattern radius("^R(2.0+)$");
        vekString message;
        message.Format("179-2 Get(R()) didn't return expected ([%s])", DataText(0).GetString());
        Assert(179, radius.Match(two ? DataText(0) : vekString()), message);
        message.Format("179-3 Get(R()) didn't return expected ([%s])", DataText(1).GetString());
        Assert(179, radius.Match(two ? DataText(1) : vekString()), message);
    }

    // X, Y and Z are in the registers 1, 3 and 5, since the exponent groups take those between.
    // Used for the matching and for reading the values.
    static std::string PositionPattern() { return "^X(\\(" + N + "\\)), *Y(\\(" + N + "\\)), *Z(\\(" + N + "\\))$"; }

    void TestGoTo()
    {
        Check("Test0047.dme", {4, 4, 1, 0, -1}, {Data(0, PositionPattern())}, 47, "0047-1 GoTo test failed.");
        vekPattern position(PositionPattern().c_str());
        if (position.Match(DataText(0)) && position.HasRegister(5))
        {
            double xyz[3] = {0, 0, 0};
            for (int i = 0; i < 3; ++i)
                if (!position.GetRegister(2 * i + 1).GetAsDouble(xyz[i]))
                    xyz[i] = 0.0;
            // This is the straight distance between the points, not one per axis. The radius of 5
            // asks only that the machine went to the right place, not how exactly it stopped.
            Assert(47, vekCoordinate(xyz[0], xyz[1], xyz[2]).Distance(vekCoordinate(104, 66, -80)) < 5.0,
                   "0047-2 GoTo - Position too far away from specified position.");
        }
        else
            Assert(47, false, "0047-3 Did not recognise PtMeas response.");
        Check("Test0160.dme", {8, 8, -1, 0, -1}, {}, 160, "0160-1 GoTo(Tool.Alignment) test failed");
        // The data count is left open in the check above and tested here, because the three angle
        // pairs can be compared only if all three answers came.
        if (m_handler->GetDataCount() == 3)
        {
            // A and B after each of the three moves, in their order. The messages are numbered in
            // twos, 0160-2 and 0160-3 for the first move up to 0160-6 and 0160-7 for the third,
            // which leaves 0160-8 for the case without three answers.
            const double expected[3][2] = {{90, 90}, {90, 0}, {0, 0}};
            for (int k = 0; k < 3; ++k)
            {
                vekString moved;
                vekString unknown;
                moved.Format("0160-%d Head alignment with GoTo failed.", 2 + 2 * k);
                unknown.Format("0160-%d Failed to recognise Get(Tool.A(), Tool.B())", 3 + 2 * k);
                HeadCheck(DataText(k), expected[k][0], expected[k][1], 160, moved.GetString(), unknown.GetString());
            }
        }
        else
            Assert(160, false, "0160-8 GoTo(Tool.Alignment) did not get 3 data responses");
    }

    void TestPtMeasReports()
    {
        Check("Test0018.dme", {4, 4, 1, 0, -1}, {Data(0, PositionPattern())}, 18, "0018-1 PtMeas reporting X, Y, Z test failed.");
        const std::string withHead =
            "^X(\\(" + N + "\\)), *Y(\\(" + N + "\\)), *Z(\\(" + N + "\\)), *Tool.A(" + N + "), *Tool.B(" + N + ")$";
        Check("Test0017.dme", {4, 4, 1, 0, -1}, {Data(0, withHead)}, 17, "0017-1 PtMeas reporting Tool A and B test failed.");
        // Two points are reported; the form is checked on the first.
        Check("Test0172.dme", {9, 9, 2, 0, -1},
              {Data(0, "^X(" + N + ") *, *RotationalCorrections(" + N + " *, *" + N + " *, *" + N + " *)$")}, 172,
              "0172-1 Reporting RotationalCorrections test failed.");
        const std::string primary = "^Error(2, 1010, \"Unable to normalise primary vector\", \"Vector has no norm\")$";
        const std::string secondary = "^Error(2, 1010, \"Unable to normalise secondary vector\", \"Vector has no norm\")$";
        Check("Test0192.dme", {6, 7, 0, 1, 1}, {Error(0, primary)}, 192,
              "0192-1 PtMeas(Tool.Alignment() with bad primary vector test failed.");
        Check("Test0193.dme", {6, 7, 0, 1, 1}, {Error(0, secondary)}, 193,
              "0193-1 PtMeas(Tool.Alignment() with bad secondary vector test failed.");
        // With both vectors bad the answer is the error of the primary one, so that vector is
        // looked at first and only one error comes for the command.
        Check("Test0194.dme", {6, 7, 0, 1, 1}, {Error(0, primary)}, 194,
              "0194-1 PtMeas(Tool.Alignment() with bad primary + secondary vector test failed.");
    }

    // Scan commands with a bad argument end with exactly one error.
    void TestScanArgumentErrors()
    {
        // This text is put together from translated pieces, while the other rows hold literal
        // English ones. Its number in brackets and the code are not translated.
        vekString secondary("Error(3, 0509, \"[5180] ");
        secondary += Translate("Secondary Alignment Formed Badly");
        secondary += "\", \"";
        secondary += Translate("Bad Argument");
        secondary += "\")";
        // Whole texts are needed here, as some of them quote the bad argument inside the quotation
        // marks, for example Invalid tag "4", which ErrorPattern could not match. The numbers name
        // the programs and serve as ids; 186 is not among them.
        const struct
        {
            int number;
            vekString expected;
        } rows[] = {
            {180, secondary},
            {181, vekString("Error(3, 2002, \"[5027] Cannot Scan Invalid probe fitted\", \"Type of probe does not allow this operation\")")},
            {182, vekString("Error(3, 0509, \"[3004] Invalid tag \"4\", must be +1 or -1\", \"Bad Argument\")")},
            {183, vekString("Error(3, 0510, \"[3005] Speed out of Range of ScanPar.KSpeed (1000000000.00)\", \"Bad Property\")")},
            {184, vekString("Error(3, 0510, \"[3006] Point pitch too low (0.00)\", \"Bad Property\")")},
            {185, vekString("Error(3, 0509, \"[3008] Translational Anchor inbetween two Rotational Anchors\", \"Bad Argument\")")},
            {187, vekString("Error(3, 0509, \"[3004] Invalid tag \"27\", must be +1 or -1\", \"Bad Argument\")")},
            {188, vekString("Error(3, 0509, \"[5179] Primary Alignment Formed Badly\", \"Bad Argument\")")},
            {189, vekString("Error(3, 0502, \"PlaneIJK(0,1,0,0)\", \"Incorrect arguments\")")},
            {190, vekString("Error(3, 0509, \"[5180] Secondary Alignment Formed Badly\", \"Bad Argument\")")},
            {191, vekString("Error(3, 0502, \"PlaneIJK(0,1)\", \"Incorrect arguments\")")},
        };
        const vekIPPRxFileTestHandler& h = *m_handler;
        for (const auto& row : rows)
        {
            vekString program;
            // Four digits with leading zeros: 180 gives Test0180.dme.
            program.Format("Test%04d.dme", row.number);
            RunProgram(program.GetString());
            // The program 191 sends one command more than the others, so it is expected to give
            // five completions and six acknowledgements where the others give four and five.
            const int extra = row.number == 191 ? 1 : 0;
            vekString message;
            message.Format("%04d-1 Incorrect Complete Count (%d)", row.number, h.GetCompleteCount());
            Assert(row.number, h.GetCompleteCount() == 4 + extra, message);
            message.Format("%04d-2 Incorrect Ack Count (%d)", row.number, h.GetAcknowledgeCount());
            Assert(row.number, h.GetAcknowledgeCount() == 5 + extra, message);
            message.Format("%04d-3 Incorrect Error Count (%d)", row.number, h.GetErrorCount());
            Assert(row.number, h.GetErrorCount() == 1, message);
            message.Format("%04d-4 Incorrect Data count (%d)", row.number, h.GetDataCount());
            Assert(row.number, h.GetDataCount() == 0, message);
            // Without an error there is no text to compare, and the error count above has already
            // failed.
            if (h.GetErrorCount() > 0)
            {
                message.Format("%04d-5 Incorrect Error returned ([%s], expected [%s])", row.number, ErrorText(0).GetString(),
                               row.expected.GetString());
                AssertText(row.number, ErrorText(0), row.expected, message);
            }
        }
    }

    // Not tested for its range: the callers look at the number of points first. The reference
    // leads into the handler and is good only until the next program run resets it.
    const vekCoordinate& Point(int index) const { return *m_handler->GetPoints().GetAt(index); }
    // Needs at least one point, since with none it would ask for index -1.
    const vekCoordinate& LastPoint() const { return Point(m_handler->GetPoints().GetCount() - 1); }

    // A line scan may give its points in any number, so the program is judged by its two ends: the
    // first point near (10, 20, 30) and the last near (20, 20, 30), each within a distance of 5.
    // Fewer than two points cannot show both ends and count as an answer that was not recognised.
    void Test0042()
    {
        Counts counts{6, 6, 1, 0, -1};
        counts.atLeast = true;
        Check("Test0042.dme", counts, {}, 42, "0042-1 ScanOnLine test failed.");
        if (m_handler->GetPointCount() < 2)
            Assert(42, false, "0042-3 Did not recognise ScanOnLine data response.");
        else
            Assert(42, Point(0).Distance(vekCoordinate(10, 20, 30)) < 5.0 && LastPoint().Distance(vekCoordinate(20, 20, 30)) < 5.0,
                   "0042-2 ScanOnLine - Points too far away from specified start and end points.");
    }

    // For values that the simulator gives back as they were sent; 1e-9 on each axis only takes up
    // rounding from reading the text.
    static bool Exactly(const vekCoordinate& point, double x, double y, double z)
    {
        return std::fabs(point.GetX() - x) <= 1e-9 && std::fabs(point.GetY() - y) <= 1e-9 && std::fabs(point.GetZ() - z) <= 1e-9;
    }

    void TestFixedScans()
    {
        Check("Test0095.dme", {13, 13, 3, 0, -1}, {}, 95, "0095-1 ScanOnLine");
        vekString message;
        message.Format("0095 - Incorrect number of data vals returned from scan - aborting following tests (%d points)",
                       m_handler->GetPointCount());
        // The three data texts add up to ten points, as the handler goes on collecting over all
        // texts of a program. Assert returns its condition, so the points are fetched by index
        // only if they are there; the first two are compared.
        if (Assert(95, m_handler->GetPointCount() == 10, message))
            Assert(95, Exactly(Point(0), 104, 66, -129) && Exactly(Point(1), 69, 66, -129), "0095 - Incorrect data returned from scan");
        Check("Test0096.dme", {7, 7, 1, 0, -1}, {}, 96, "0096-1 ScanOnCircle");
        message.Format("0096 - Incorrect number of data vals returned from scan - aborting following tests (%d points)",
                       m_handler->GetPointCount());
        if (Assert(96, m_handler->GetPointCount() == 5, message))
        {
            // The points lie on a circle about (85.85, 307.04) at the height 18.94: 98.92 - 85.85
            // = 13.07 and 320.11 - 307.04 = 13.07. They follow in quarter turns, and the fifth is
            // the first again, so a full turn gives five points and not four.
            const double expected[5][3] = {
                {98.92, 307.04, 18.94}, {85.85, 320.11, 18.94}, {72.78, 307.04, 18.94}, {85.85, 293.97, 18.94}, {98.92, 307.04, 18.94}};
            bool same = true;
            // Point is called only as long as the earlier points agreed. The comparison is the
            // operator of vekCoordinate, not the tolerance of Exactly.
            for (int i = 0; i < 5; ++i)
                same = same && Point(i) == vekCoordinate(expected[i][0], expected[i][1], expected[i][2]);
            Assert(96, same, "0096 - Incorrect data returned from scan");
        }
    }

    void TestScanOnCurve()
    {
        // Two rows scan and give one data text. The six between them are refused with one error,
        // and nine completions plus that error give ten acknowledgements.
        const struct
        {
            const char* program;
            Counts counts;
            const char* message;
        } rows[] = {
            {"Test0078.dme", {11, 11, 1, 0, -1}, "0078-1 ScanOnCurve standard format successful scan test failed."},
            {"Test0079.dme", {9, 10, 0, 1, -1}, "0079-1 ScanOnCurve primary vector format unchangable head orientations test failed."},
            {"Test0080.dme", {9, 10, 0, 1, -1}, "0080-1 ScanOnCurve secondary vector format too few points test failed."},
            {"Test0081.dme", {9, 10, 0, 1, -1}, "0081-1 ScanOnCurve bad format test failed."},
            {"Test0082.dme", {9, 10, 0, 1, -1}, "0082-1 ScanOnCurve one less data field than required test failed."},
            {"Test0083.dme", {9, 10, 0, 1, -1}, "0083-1 ScanOnCurve one more data field than required test failed."},
            {"Test0084.dme", {9, 10, 0, 1, -1}, "0084-1 ScanOnCurve two less data fields than required test failed."},
            {"Test0085.dme", {10, 10, 1, 0, -1}, "0085-1 ScanOnCurve multipoint scan test failed."},
        };
        for (const auto& row : rows)
        {
            // The id comes out of the file name: behind the four letters of Test, atoi reads 0079
            // as 79 and stops at the point. The programs must keep this form of name.
            Check(row.program, row.counts, {}, std::atoi(row.program + 4), row.message);
            // The name is turned into a std::string because two character pointers would be
            // compared by address. Of the refused programs, this one has its error text compared
            // as well.
            if (std::string(row.program) == "Test0083.dme" && m_handler->GetErrorCount() > 0)
            {
                const char* expected = "Error(3, 0509, \"[7006] Secondary vector not valid for this primary vector\", \"Bad Argument\")";
                vekString message;
                message.Format("0083-2 ScanOnCurve error wrong ([%s])", ErrorText(0).GetString());
                AssertText(83, ErrorText(0), expected, message);
            }
        }
        // The number of data texts is left open in this check and only asked to be above two
        // afterwards, because a variable pitch gives no fixed number.
        Check("Test0169.dme", {8, 8, -1, 0, -1}, {}, 169, "0169-1 ScanOnCurve variable pitch test failed");
        vekString message;
        message.Format("0169-2 ScanOnCurve variable pitch test should have generated more than two lines of data (%d)",
                       m_handler->GetDataCount());
        Assert(169, m_handler->GetDataCount() > 2, message);
        TestScanSpeed();
    }

    // The same curve scanned slowly and fast: the slow scan takes more than a second longer.
    // The fast one runs once first, so that neither measurement pays for a first connection.
    void TestScanSpeed()
    {
        RunProgram("Test0171.dme");
        // Started directly before the slow run, so the unmeasured fast run above is not included.
        // GetScaledElapsed is used for both times, so they can be compared.
        vekUTestTimer timer(0);
        Check("Test0170.dme", {8, 8, -1, 0, -1}, {}, 170, "0170-1 ScanOnCurve variable speed test (slow) failed");
        const double slow = timer.GetScaledElapsed();
        // A timer of its own, as the first one still counts from before the slow scan.
        vekUTestTimer fastTimer(0);
        Check("Test0171.dme", {8, 8, -1, 0, -1}, {}, 171, "0171-1 ScanOnCurve variable speed test (fast) failed");
        const double fast = fastTimer.GetScaledElapsed();
        vekString message;
        message.Format("0171-2 ScanOnCurve with slow speed should have taken longer than with fast speed (slow %.2f s, fast %.2f s)", slow,
                       fast);
        // The fast time plus a full second must stay below the slow one: 3.0 s against 1.5 s
        // passes, 2.4 s against 1.5 s does not. The margin keeps small delays on a busy machine
        // from deciding the result.
        Assert(171, fast + 1.0 < slow || AreTimedChecksSkipped(), message);
    }

    void TestScanInCylinder()
    {
        // All three scans start at (19, 20, 30), which is 9 from the axis through (10, 20). The
        // end points lie on the same circle: half a turn on at (1, 20), a quarter turn on at (10,
        // 29), and at (3.63, 13.63), since 9 * 0.7071 is about 6.36 on each axis. Z grows from 30
        // to 36, 35 and 36.5.
        const struct
        {
            int number;
            vekCoordinate end;
        } rows[] = {{129, vekCoordinate(1, 20, 36)}, {130, vekCoordinate(10, 29, 35)}, {147, vekCoordinate(3.63, 13.63, 36.5)}};
        for (const auto& row : rows)
        {
            vekString program;
            program.Format("Test%04d.dme", row.number);
            RunProgram(program.GetString());
            // Six acknowledgements and six completions; as the two are equal, the order of the
            // arguments makes no difference here.
            AssertCounts(row.number, 6, 6, 1, false);
            vekString message;
            if (m_handler->GetPointCount() < 2)
            {
                message.Format("%04d-3 Did not recognise ScanInCylEndIsPlane data response or no data.", row.number);
                Assert(row.number, false, message);
                // The two ends cannot be tested without two points. The loop goes on with the next
                // program, so one bad answer does not hide the others.
                continue;
            }
            message.Format("%04d-1 ScanInCylEndIsPlane orthogonal end plane - First point too far away from specified start point.",
                           row.number);
            // A distance of 0.1 is much tighter than the 5 used for the line and plane scans, so a
            // scan that stops one step too early or late can be noticed.
            Assert(row.number, Point(0).Distance(vekCoordinate(19, 20, 30)) < 0.1, message);
            message.Format("%04d-2 ScanInCylEndIsPlane orthogonal end plane - Last point too far away from expected finish point. "
                           "(%g, %g, %g)",
                           row.number, LastPoint().GetX(), LastPoint().GetY(), LastPoint().GetZ());
            Assert(row.number, LastPoint().Distance(row.end) < 0.1, message);
        }
    }

    void TestScanInPlane()
    {
        // All rows expect the same counts, so only the ends and the messages differ. The first two
        // scan along X from (0, 0, 0) to (10, 0, 0) with 20 and with 23 parameters; the third ends
        // at a sphere and runs along Y from (10, 0, 0) to (10, 20, 0).
        const struct
        {
            const char* program;
            vekCoordinate first;
            vekCoordinate end;
            const char* counts;
            const char* points;
            const char* unknown;
        } rows[] = {
            {"Test0093.dme", vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0), "0093-1 ScanInPlaneEndIsPlane 20 parameter test failed.",
             "0093-2 ScanInPlaneEndIsPlane 20 params - Points too far away from specified start and end points.",
             "0093-3 Did not recognise ScanInPlaneEndIsPlane 20 param data response."},
            {"Test0094.dme", vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0), "0094-1 ScanInPlaneEndIsPlane 23 parameter test failed.",
             "0094-2 ScanInPlaneEndIsPlane 23 params - Points too far away from specified start and end points.",
             "0094-3 Did not recognise ScanInPlaneEndIsPlane 23 param data response."},
            {"Test0128.dme", vekCoordinate(10, 0, 0), vekCoordinate(10, 20, 0), "00128-1 ScanInPlaneEndIsSphere parameter test failed.",
             "0128-2 ScanInPlaneEndIsSphere params - Points too far away from specified start and end points.",
             "0128-3 Did not recognise ScanInPlaneEndIsSphere param data response."},
        };
        for (const auto& row : rows)
        {
            // The number behind Test in the file name, as in TestScanOnCurve.
            const int id = std::atoi(row.program + 4);
            Check(row.program, {8, 8, 1, 0, -1}, {}, id, row.counts);
            if (m_handler->GetPointCount() < 2)
                Assert(id, false, row.unknown);
            else
                Assert(id, Point(0).Distance(row.first) < 5.0 && LastPoint().Distance(row.end) < 5.0, row.points);
        }
        // Ten completions and six errors give the sixteen acknowledgements.
        Check("Test0209.dme", {10, 16, 0, 6, -1}, {}, 209, "0209-1 ScanInPlane... parameter test failed");
        for (int i = 0; i < m_handler->GetErrorCount(); ++i)
        {
            // The program sends its bad commands in a fixed order: the first four errors are about
            // the number of passes, the last two about the diameter. A command added in front
            // would move this limit.
            const bool passes = i < 4;
            const char* expected = passes ? "Error(3, 0509, \"[8002] Number of passes (n) must be > 0\", \"Bad Argument\")"
                                          : "Error(3, 0509, \"[8002] Diameter must be greater than 0\", \"Bad Argument\")";
            vekString message;
            message.Format("%s ([%s])", passes ? "0209-2 Error returned should have been invalid NoOfPasses"
                                               : "0209-2 Error returned should have been invalid diameter",
                           ErrorText(i).GetString());
            AssertText(209, ErrorText(i), expected, message);
        }
    }

    // A direction or offset d of the machine turned into the test's coordinate system.
    vekCoordinate InTestCsy(double x, double y, double z) const
    {
        // The origin is added first because ToCsy takes it away again, which leaves the turn
        // alone. With the origin (10, 20, 30) the direction (0, 0, 1) becomes (10, 20, 31), then
        // (0, 0, 1) again, and is then turned onto the axes. Without this step a direction would
        // come out moved by the origin.
        vekCoordinate point(x, y, z);
        point += m_coordinateSystem.GetOrigin();
        return ToCsy(point, m_coordinateSystem);
    }

    // Each axis is compared by itself and must be strictly below the tolerance, so the points may
    // be a little further apart than that in a straight line.
    static bool AreClose(const vekCoordinate& a, const vekCoordinate& b, double tolerance)
    {
        return std::fabs(a.GetX() - b.GetX()) < tolerance && std::fabs(a.GetY() - b.GetY()) < tolerance &&
               std::fabs(a.GetZ() - b.GetZ()) < tolerance;
    }

    // Puts I, J and K in the place of X, Y and Z, so axis directions and positions are compared by
    // the same rule.
    static bool AreVectorsClose(const vekVector& a, const vekCoordinate& b, double tolerance)
    {
        return AreClose(vekCoordinate(a.GetI(), a.GetJ(), a.GetK()), b, tolerance);
    }

    // The boxes of the data text, in place of those the collection held.
    void ReadBoxes(vekDBBoxCO& boxes, int index)
    {
        // One collection serves all programs of TestCollisionVolumes, and without the reset the
        // boxes of the text before would be found again. A box pointer taken earlier is not to be
        // used after this call.
        boxes.Reset();
        boxes.ReadCollisionVolumes(DataText(index));
    }

    // The first box of the sizes (each to 1e-9), or null.
    static const vekDBBox* FindBoxOfSize(const vekDBBoxCO& boxes, double width, double depth, double height)
    {
        // The position in the list is not known for the parts looked up this way, so the size has
        // to identify them. The pointer leads into the collection and is good until it is read
        // anew.
        for (int i = 0; i < boxes.GetCount(); ++i)
        {
            const vekDBBox* box = boxes.GetAt(i);
            if (std::fabs(box->GetWidth() - width) <= 1e-9 && std::fabs(box->GetDepth() - depth) <= 1e-9 &&
                std::fabs(box->GetHeight() - height) <= 1e-9)
                return box;
        }
        return nullptr;
    }

    // Whether the box is there and has exactly these sizes.
    static bool HasSize(const vekDBBox* box, double width, double depth, double height)
    {
        // Compares exactly, so the sizes must be numbers that the answer gives without rounding. A
        // null box gives false, so the result of GetAt can be passed in unseen.
        return box != nullptr && box->GetWidth() == width && box->GetDepth() == depth && box->GetHeight() == height;
    }

    // Whether the box's Z and X axes lie along the directions (turned into the test's system)
    // within the tolerances.
    bool HasAxes(const vekDBBox& box, const vekCoordinate& zAxis, double zTolerance, const vekCoordinate& xAxis,
                 double xTolerance) const
    {
        // The directions are given for the machine, while the boxes are reported in the part
        // system, so both directions are turned before they are compared. Z and X fix the
        // orientation of the box, and each has its own tolerance, as the last case of Test0103.dme
        // needs a wider one for X.
        const vekCoordinate z = InTestCsy(zAxis.GetX(), zAxis.GetY(), zAxis.GetZ());
        const vekCoordinate x = InTestCsy(xAxis.GetX(), xAxis.GetY(), xAxis.GetZ());
        return AreVectorsClose(box.GetZAxis(), z, zTolerance) && AreVectorsClose(box.GetXAxis(), x, xTolerance);
    }

    // The collision volumes of the probe, the quill and the head: the reference probe upright
    // (ball, probe body, head and quill), tilted and turned heads, boxes read from the data
    // lines with the box collection.
    void TestCollisionVolumes()
    {
        vekDBBoxCO boxes;
        // The boxes are read only if the check held, so there is one data text to read them from.
        // The same condition guards each of the programs below.
        if (Check("Test0099.dme", {7, 7, 1, 0, -1}, {}, 99, "0099-1 CollisionVolume error - aborting following tests"))
        {
            ReadBoxes(boxes, 0);
            // The list is taken from its end: the quill is the last box, 40 by 40 by 250, and the
            // box of 1 by 1 by 1 stands before it. The number of probe parts in front can then
            // change without a change here.
            const int n = boxes.GetCount();
            Assert(99, HasSize(boxes.GetAt(n - 1), 40, 40, 250), "0099-3 Quill Collision Volume dimensions data incorrect");
            Assert(99, HasSize(boxes.GetAt(n - 2), 1, 1, 1), "0099-5 Collision Volume height data incorrect");
            // The probe body is recognised by its place, 69 above the origin along the machine's Z
            // and turned into the test's system. Its axes and size are then what is asserted.
            const vekCoordinate body = InTestCsy(0, 0, 69);
            for (int i = 0; i < n; ++i)
            {
                const vekDBBox* box = boxes.GetAt(i);
                if (!AreClose(box->GetPosition(), body, 0.001))
                    continue;
                Assert(99,
                       AreVectorsClose(box->GetZAxis(), vekCoordinate(0, 0, 1), 0.005) &&
                           AreVectorsClose(box->GetXAxis(), vekCoordinate(1, 0, 0), 0.005),
                       "0099-6 Collision Volume Axis incorrect");
                Assert(99, HasSize(box, 12.5, 12.5, 16), "0099-7 Collision Volume size incorrect");
                // Only the first box at this place is judged.
                break;
            }
        }
        if (Check("Test0100.dme", {6, 6, 1, 0, -1}, {}, 100, "0100-1 CollisionVolume error - aborting following tests"))
        {
            ReadBoxes(boxes, 0);
            Assert(100, HasSize(boxes.GetAt(boxes.GetCount() - 2), 1, 1, 1), "0100-3 Collision Volume height data incorrect");
        }
        if (Check("Test0101.dme", {7, 7, 1, 0, -1}, {}, 101, "0101-1 CollisionVolume error - aborting following tests"))
        {
            ReadBoxes(boxes, 0);
            // The ball is the box at the origin of the reported system; a box of 2 by 2 by 2
            // encloses a ball of radius 1.
            for (int i = 0; i < boxes.GetCount(); ++i)
                if (boxes.GetAt(i)->GetPosition() == vekCoordinate(0, 0, 0))
                {
                    Assert(101, HasSize(boxes.GetAt(i), 2, 2, 2), "0101-2 Collision Volume size data incorrect");
                    break;
                }
        }
        // The machine's Z turned by 45 degrees towards -X. The three decimals differ from 0.70711
        // by about 0.0001, which the tolerance of 0.0005 takes up.
        const vekCoordinate tilted(-0.707, 0, 0.707);
        const vekCoordinate alongY(0, 1, 0);
        if (Check("Test0102.dme", {10, 10, 2, 0, -1}, {}, 102, "0102-1 CollisionVolume error - aborting following tests"))
        {
            // The program asks for the volumes twice, and each data text is a full list of its
            // own. The first is evaluated completely before the second replaces it in the
            // collection.
            ReadBoxes(boxes, 0);
            if (const vekDBBox* plate = FindBoxOfSize(boxes, 12.5, 12.5, 0.5))
                Assert(102, HasAxes(*plate, tilted, 0.0005, alongY, 0.0005), "0102-2 Collision Volume axes incorrect");
            ReadBoxes(boxes, 1);
            if (const vekDBBox* joint = FindBoxOfSize(boxes, 4, 4, 0.125))
            {
                Assert(102, HasAxes(*joint, tilted, 0.0005, alongY, 0.0005), "0102-5 Collision Volume axes incorrect");
                // The place lies 25.125 along the tilted axis: 25.125 * 0.7071 = 17.766, to the
                // left on X and upwards on Z. It is an offset and goes through InTestCsy like a
                // direction.
                Assert(102, AreClose(joint->GetPosition(), InTestCsy(-17.766, 0, 17.766), 0.0006),
                       "0102-6 Collision Volume position incorrect");
            }
        }
        if (Check("Test0103.dme", {11, 11, 2, 0, -1}, {}, 103, "0103-1 CollisionVolume error - aborting following tests"))
        {
            ReadBoxes(boxes, 0);
            // Z along Y and X along X describe the holder of a head turned to the side. Here the
            // box must exist: if no box has this size, the assertion in the other branch fails.
            const vekDBBox* holder = FindBoxOfSize(boxes, 1.5, 1.5, 1.75);
            if (holder != nullptr)
                Assert(103, HasAxes(*holder, alongY, 0.0005, vekCoordinate(1, 0, 0), 0.0005),
                       "0103-2 Collision Volume axes incorrect");
            else
                Assert(103, false, "0103-4 Bounding box is wrong size");
            ReadBoxes(boxes, 1);
            const vekDBBox* thread = FindBoxOfSize(boxes, 2, 2, 2.25);
            if (thread != nullptr)
                Assert(103, HasAxes(*thread, vekCoordinate(1, 0, 0), 0.003, vekCoordinate(0, -1, 0), 0.007),
                       "0103-5 Collision Volume axes incorrect");
            else
                Assert(103, false, "0103-7 Bounding box is wrong size");
        }
    }

    // Step widths: scans give their point counts, a width of 0 is refused where it means
    // nothing.
    void TestStepWidth()
    {
        // `commands` stands for the completions and the acknowledgements, which are equal when
        // nothing is refused. In refused rows the last three numbers are not used; the loop has
        // fixed values for them. Points are counted over all data texts, so the 271 points of
        // Test0135.dme come in two texts.
        const struct
        {
            const char* program;
            bool refused;
            int commands;
            int data;
            int points;
            const char* message;
        } rows[] = {
            {"Test0131.dme", false, 7, 1, 4, "0131-1 ScanOnCylEndIsSphere test StepW(20) failed."},
            {"Test0132.dme", false, 8, 1, 62, "0132-1 ScanOnCylEndIsSphere test StepW(0) failed."},
            {"Test0133.dme", false, 7, 1, 3, "0133-1 ScanOnLine test StepW(5) failed."},
            {"Test0134.dme", true, 0, 0, 0, "0134-1 ScanOnLine test StepW(0) should have failed."},
            {"Test0135.dme", false, 7, 2, 271, "0135-1 ScanOnCircle test StepW(1) failed."},
            {"Test0136.dme", true, 0, 0, 0, "0136-1 ScanOnCircle test StepW(0) should have failed."},
            {"Test0137.dme", false, 7, 1, 10, "0137-1 ScanOnCurve test StepW(0) failed."},
            {"Test0138.dme", false, 8, 1, 5, "0138-1 ScanOnCurve test StepW(2) failed."},
            {"Test0139.dme", false, 7, 2, 271, "0139-1 ScanOnHelix test StepW(1) failed."},
            {"Test0140.dme", true, 0, 0, 0, "0140-1 ScanOnHelix test StepW(0) should have failed."},
            {"Test0141.dme", false, 7, 1, 11, "0141-1 ScanInPlaneEndIsSphere test StepW(1) failed."},
            {"Test0142.dme", false, 8, 1, 6, "0142-1 ScanInPlaneEndIsSphere test StepW(0) failed."},
            {"Test0143.dme", false, 7, 1, 6, "0143-1 ScanInPlaneEndIsPlane test StepW(2) failed."},
            {"Test0144.dme", false, 8, 1, 21, "0144-1 ScanInPlaneEndIsPlane test StepW(0) failed."},
            {"Test0145.dme", false, 7, 2, 230, "0145-1 YQScanOnSurface test StepW(5) failed."},
            {"Test0146.dme", true, 0, 0, 0, "0146-1 YQScanOnSurface test StepW(0) should have failed."},
        };
        for (const auto& row : rows)
        {
            RunProgram(row.program);
            const vekIPPRxFileTestHandler& h = *m_handler;
            // A refused program gives six completions, one error and seven acknowledgements, and
            // neither data nor points, so the scan must not have begun. An accepted one must agree
            // in all five numbers, where the number of points shows that the step width was used.
            const bool holds = row.refused ? h.GetCompleteCount() == 6 && h.GetAcknowledgeCount() == 7 && h.GetDataCount() == 0 &&
                                                 h.GetErrorCount() == 1 && h.GetPointCount() == 0
                                           : h.GetCompleteCount() == row.commands && h.GetAcknowledgeCount() == row.commands &&
                                                 h.GetDataCount() == row.data && h.GetErrorCount() == 0 &&
                                                 h.GetPointCount() == row.points;
            vekString message;
            message.Format("%s (complete %d, acknowledged %d, data %d, errors %d, points %d)", row.message, h.GetCompleteCount(),
                           h.GetAcknowledgeCount(), h.GetDataCount(), h.GetErrorCount(), h.GetPointCount());
            // The id is read from the file name once more, so a new row needs only its program and
            // numbers.
            Assert(std::atoi(row.program + 4), holds, message);
        }
    }

    // Five assertions from `id` on the program just run.
    void AssertChangeToolAction(int id, const std::string& pattern, const char* label)
    {
        // The ids `id` to `id` + 4 are taken, so the calls have to be at least five apart, as 600,
        // 605 and 610 are.
        const vekIPPRxFileTestHandler& h = *m_handler;
        vekString message;
        message.Format("%s Expected CompleteCount == 4 Got %d", label, h.GetCompleteCount());
        Assert(id, h.GetCompleteCount() == 4, message);
        message.Format("%s Expected AckCount == 4 Got %d", label, h.GetAcknowledgeCount());
        Assert(id + 1, h.GetAcknowledgeCount() == 4, message);
        message.Format("%s Expected DataCount == 1 Got %d", label, h.GetDataCount());
        Assert(id + 2, h.GetDataCount() == 1, message);
        // The message is begun anew with the label, and the text of each error is added, so a
        // failure shows all that the server said.
        message = label;
        for (int i = 0; i < h.GetErrorTexts().GetCount(); ++i)
            message += ErrorText(i);
        Assert(id + 3, !h.HasError(), message);
        // The fifth assertion needs a text. With no data the third one has failed already.
        if (h.GetDataCount() > 0)
        {
            message.Format("%s Data in wrong format ([%s])", label, DataText(0).GetString());
            Assert(id + 4, vekPattern(pattern.c_str()).Match(DataText(0)), message);
        }
    }

    void TestChangeToolAction()
    {
        // Gives the pattern for one kind of action followed by a position with any numbers, for
        // tests that only fix the kind.
        auto action = [](const char* kind) {
            return std::string("^GetChangeToolAction(") + kind + ", *X(" + N + "), *Y(" + N + "), *Z(" + N + "))$";
        };
        // The kind Switch with X, Y and Z all 0, where the zeros may have any number of digits.
        // Used where no movement belongs to the change, for a change of the tip and for two tools
        // with the same assembly.
        const std::string zero = "^GetChangeToolAction(Switch, *X(0*.0*), *Y(0*.0*), *Z(0*.0*))$";
        RunProgram("Test0062.dme");
        AssertChangeToolAction(600, zero, "IPPPrograms\\Test0062.dme GetChangeToolAction test (tip change) ");
        RunProgram("Test0059.dme");
        AssertChangeToolAction(605, action("Switch"), "IPPPrograms\\Test0059.dme GetChangeToolAction test (tip change) ");
        RunProgram("Test0060.dme");
        AssertChangeToolAction(610, action("Rotate"), "IPPPrograms\\Test0060.dme GetChangeToolAction test (orientation change) ");
        RunProgram("Test0063.dme");
        AssertChangeToolAction(615, action("MoveMan"), "IPPPrograms\\Test0063.dme GetChangeToolAction test (tip and orientation change) ");
        RunProgram("Test0061.dme");
        AssertChangeToolAction(620, zero, "IPPPrograms\\Test0061.dme GetChangeToolAction test (different tools with same assembly) ");
        RunProgram("Test0178.dme");
        // Takes the ids 625 to 629, the last of the six blocks that begin at 600.
        AssertChangeToolAction(625, action("MoveAuto"), "IPPPrograms\\Test0178.dme GetChangeToolAction test (different tools both in Rack) ");
    }

    // Per axis, strictly within the tolerance.
    static bool IsCoordinateClose(const vekCoordinate& coordinate, double x, double y, double z, double tolerance)
    {
        // Like AreClose, with the second point given as three numbers, as they come out of a
        // pattern.
        return std::fabs(coordinate.GetX() - x) < tolerance && std::fabs(coordinate.GetY() - y) < tolerance &&
               std::fabs(coordinate.GetZ() - z) < tolerance;
    }

    // The centre of the sphere reported by the data text `index` of the program just run.
    void AssertAlignmentVolumeCentre(const vekCoordinate& expected, int id, int index)
    {
        // The label is put together from the id and the text's position counted from 1: id 65 and
        // index 0 give 0065-1. The leading 00 fits ids of two digits.
        vekString label("00");
        label.AppendInt(id);
        label += "-";
        label.AppendInt(index + 1);
        // Four numbers follow the word SPH. The first three are the centre, in the registers 1, 3
        // and 5; the fourth has to be a number too but is not compared.
        const std::string sphere = "^Tool.AlignmentVolume(SPH, *\\(" + N + "\\), \\(" + N + "\\), *\\(" + N + "\\), *\\(" + N + "\\))$";
        vekPattern pattern(sphere.c_str());
        if (!pattern.Match(DataText(index)))
        {
            vekString message;
            message.Format("%s Pattern did not match ([%s])", label.GetString(), DataText(index).GetString());
            Assert(id, false, message);
            // There is no centre to compare without a match, so the one failed assertion is
            // enough.
            return;
        }
        double centre[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < 3; ++i)
            if (pattern.HasRegister(2 * i + 1) && !pattern.GetRegister(2 * i + 1).GetAsDouble(centre[i]))
                centre[i] = 0.0;
        vekString message;
        message.Format("%s Centre is incorrect (got %f, %f, %f; expected %f, %f, %f)", label.GetString(), centre[0], centre[1],
                       centre[2], expected.GetX(), expected.GetY(), expected.GetZ());
        Assert(id, IsCoordinateClose(expected, centre[0], centre[1], centre[2], 0.0001), message);
    }

    // The alignment volume at A0 B0 (along Z) and A90 B0 (along Y), read in the test's
    // system, in one turned by 90 degrees about Z and in the test's system again.
    void TestAlignmentVolumes()
    {
        struct Row
        {
            const char* program;
            int id;
            vekCoordinate along;
            const char* message;
        };
        // The centre lies 136 from the origin, along Z with the head upright and along Y with A at
        // 90. The tool offset that TestToolOffsets expects has the same length.
        const Row rows[] = {{"Test0065.dme", 65, vekCoordinate(0, 0, 136), "0065-4 AlignmentVolume A0 B0 test failed."},
                            {"Test0066.dme", 66, vekCoordinate(0, 136, 0), "0066-4 AlignmentVolume A90 B0 test failed."}};
        // Turned only and not moved, so passing the centre through it changes its direction from
        // the origin but not its distance.
        vekCoordinateSystem turned;
        turned.RotateZ(90.0);
        for (const Row& row : rows)
        {
            RunProgram(row.program);
            const vekCoordinate& origin = m_coordinateSystem.GetOrigin();
            // The origin is added before ToCsy takes it away, as in InTestCsy, so the 136 is
            // turned into the test's system without being moved.
            const vekCoordinate centre = ToCsy(vekCoordinate(row.along.GetX() + origin.GetX(), row.along.GetY() + origin.GetY(),
                                                             row.along.GetZ() + origin.GetZ()),
                                               m_coordinateSystem);
            // The texts 0 and 2 were read in the same system and must give the same centre. That
            // shows that the program went back from the turned system, which is the one text 1 was
            // read in.
            AssertAlignmentVolumeCentre(centre, row.id, 0);
            AssertAlignmentVolumeCentre(centre, row.id, 2);
            AssertAlignmentVolumeCentre(ToCsy(centre, turned), row.id, 1);
            vekString detail;
            Assert(row.id, CountsHold({10, 10, 3, -1, 0}, detail), vekString(row.message) + detail);
        }
    }

    // A tool found through its alias: its own name first, then the alias. The patterns are
    // plain texts, not anchored.
    void TestToolAlias()
    {
        // One program but an id for each assertion, 86 to 91, where the other tests repeat one id.
        RunProgram("Test0086.dme");
        const vekIPPRxFileTestHandler& h = *m_handler;
        vekString message;
        message.Format("0086-1 Alias Test Failed - Wrong Complete Count (%d)", h.GetCompleteCount());
        Assert(86, h.GetCompleteCount() == 6, message);
        message.Format("0086-2 Alias Test Failed - Wrong Data Count (%d)", h.GetDataCount());
        Assert(87, h.GetDataCount() == 2, message);
        message.Format("0086-3 Alias Test Failed - Wrong Ack Count (%d)", h.GetAcknowledgeCount());
        Assert(88, h.GetAcknowledgeCount() == 6, message);
        message.Format("0086-4 Alias Test Failed - Wrong Error Count (%d, first [%s])", h.GetErrorCount(), ErrorText(0).GetString());
        Assert(89, h.GetErrorCount() == 0, message);
        message.Format("0086-5 Alias Test Failed - First responce incorrect ([%s])", DataText(0).GetString());
        // The counts are tested within the assertion, so a missing answer fails here in its own
        // right. The pattern finds the name anywhere in the text, so the answer around it is left
        // free.
        Assert(90, h.GetDataCount() >= 1 && vekPattern("VR38.1.20.2.A90.0-B0.0").Match(DataText(0)), message);
        message.Format("0086-6 Alias Test Failed - Second responce incorrect ([%s])", DataText(1).GetString());
        Assert(91, h.GetDataCount() >= 2 && vekPattern("UnitTestAlias").Match(DataText(1)), message);
    }

    // The names a coordinate system may have, grouped so that each matches whole and
    // nothing else does.
    static constexpr const char* CSY_ANY = "^CoordSystem(\\(Machine\\|MoveableMachine\\|MultipleArm\\|Part\\)Csy)$";

    void TestCoordSystems()
    {
        // The pattern itself: each of the four names, and no other.
        vekPattern any(CSY_ANY);
        // The texts need no server: a mistake in the pattern shows here, before it is used on the
        // answer of Test0026.dme.
        for (const char* text : {"CoordSystem(MachineCsy)", "CoordSystem(MoveableMachineCsy)", "CoordSystem(MultipleArmCsy)",
                                 "CoordSystem(PartCsy)"})
        {
            vekString message;
            message.Format("0026-0 The coordinate-system name pattern should match %s", text);
            Assert(26, any.Match(text), message);
        }
        // Each text breaks one rule: no name before Csy, something after it, something before the
        // name, the Csy left out, and two names in a row.
        for (const char* text : {"CoordSystem(Csy)", "CoordSystem(PartCsyX)", "CoordSystem(XPartCsy)", "CoordSystem(Machine)",
                                 "CoordSystem(MachinePartCsy)"})
        {
            vekString message;
            message.Format("0026-0 The coordinate-system name pattern should not match %s", text);
            Assert(26, !any.Match(text), message);
        }
        Check("Test0026.dme", {3, 3, 1, 0, -1}, {Data(0, CSY_ANY)}, 26, "0026-1 GetCoordSystem test failed.");
        // The program asks twice, and the order of the answers is fixed: the part system first,
        // the machine system second.
        Check("Test0027.dme", {6, 6, 2, 0, -1}, {Data(0, "^CoordSystem(PartCsy)$"), Data(1, "^CoordSystem(MachineCsy)$")}, 27,
              "0027-1 GetCoordSystem test failed.");
        const std::string transformation = TransformationPattern("GetCsyTransformation");
        Check("Test0028.dme", {3, 3, 1, 0, -1}, {Data(0, transformation)}, 28, "0028-1 GetCsyTransformation test failed.");
        Check("Test0029.dme", {4, 4, 1, 0, -1}, {Data(0, transformation)}, 29, "0029-1 SetCsyTransformation test failed.");
        vekPattern pattern(transformation.c_str());
        // Register 9 holds the fifth value, and the loop below reads five values from the
        // registers 1, 3, 5, 7 and 9.
        if (pattern.Match(DataText(0)) && pattern.HasRegister(9))
        {
            const double expected[5] = {10, 20, 30, 90, 0};
            bool same = true;
            for (int i = 0; i < 5; ++i)
            {
                double value = 0.0;
                if (!pattern.GetRegister(2 * i + 1).GetAsDouble(value))
                    value = 0.0;
                // Compared exactly, which works because the program sets whole numbers and these
                // are read back without rounding.
                same = same && value == expected[i];
            }
            vekString message;
            message.Format("0029-2 SetCsyTransformation failed. (read back [%s])", DataText(0).GetString());
            Assert(29, same, message);
        }
        else
            Assert(29, false, "0029-3 Failed to recognise GetCsyTransformation");
    }

    // Stored coordinate systems: saved, enumerated, read by name, deleted, loaded into the
    // part system and back. Ids first + 1 to first + 22; answers first + 22.
    int TestCoordSystemStorage(int first)
    {
        Assert(0, m_handler != nullptr, "handler NULL");
        RunProgram("Test0114.dme");
        // Taken before the four assertions, so any increase after them means that the store was
        // not empty or the listing went wrong. The fifth assertion turns that into an instruction
        // for whoever runs the test.
        const int failuresBefore = GetFailCount();
        const vekIPPRxFileTestHandler& h = *m_handler;
        Assert(first + 1, h.GetCompleteCount() == 3, "Test0114.dme - Complete count wrong");
        Assert(first + 2, h.GetAcknowledgeCount() == 3, "Test0114.dme - ACK count wrong");
        Assert(first + 3, h.GetErrorCount() == 0, "Test0114.dme - Error count wrong");
        Assert(first + 4, h.GetDataCount() == 0, "Test0114.dme - Data count wrong");
        Assert(first + 5, GetFailCount() == failuresBefore,
               "Existing CoordinateSystems in Unittest environment, you must delete them all first before running tests, see notes "
               "for a list of those found");
        if (GetFailCount() > failuresBefore)
        {
            vekString note("Coordinate Systems Found &rarr;<p>");
            // The data texts of Test0114.dme are the names found. They have to be noted here,
            // before the next program resets the handler.
            for (int i = 0; i < h.GetDataCount(); ++i)
            {
                note += DataText(i);
                note += "<BR>";
            }
            AddNote(note.GetString());
        }
        // Turns a list of whole numbers into an anchored pattern: "1,2" becomes the name with (
        // *1\.0*, *2\.0*), which matches 1.00000 and 2.00000 with any number of zeros. Blanks are
        // allowed before each value, as the server puts one behind the opening parenthesis.
        auto fixed = [](const char* name, const char* values) {
            std::string pattern = std::string("^") + name + "(";
            std::string list(values);
            size_t at = 0;
            bool firstValue = true;
            while (at <= list.size())
            {
                const size_t comma = list.find(',', at);
                const std::string value = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                // The first value has no comma before it. Each value is followed by an escaped
                // point and zeros, so 10 does not match 10.5.
                pattern += (firstValue ? " *" : ", *") + value + "\\.0*";
                firstValue = false;
                if (comma == std::string::npos)
                    break;
                // The search goes on behind the comma; the value without a following comma is the
                // last and ends the loop above this line.
                at = comma + 1;
            }
            return pattern + ")$";
        };
        // From here to the clean-up each program builds on the one before: the part system is set,
        // saved, and read back with the values 10 to 60. Leaving one out or changing the order
        // changes what the later ones find.
        Check("Test0118.dme", {4, 4, -1, 0, -1}, {}, first + 6, "Set PartCsy failed");
        Check("Test0112.dme", {3, 3, -1, 0, -1}, {}, first + 7, "SaveCoordSystem failed");
        // Runs without an assertion of its own; the reading of the part system that follows must
        // give 10, 20, 30, 40, 50 and 60.
        RunProgram("Test0113.dme");
        Check("Test0028.dme", {3, 3, 1, 0, -1}, {Data(0, fixed("GetCsyTransformation", "10,20,30,40,50,60"))}, first + 8,
              "0028 - GetCsyTransformation(PartCsy) failed");
        // The machine system must read as six zeros. A sign is allowed before each, so a negative
        // zero passes as well.
        Check("Test0154.dme", {3, 3, 1, 0, -1},
              {Data(0, "^GetCsyTransformation( [-+]*0\\.0*, [-+]*0\\.0*, [-+]*0\\.0*, [-+]*0\\.0*, [-+]*0\\.0*, [-+]*0\\.0*)$")},
              first + 9, "0154 - GetCsyTransformation(MachineCsy) failed");
        // A name that does not exist ends in one error: two completions and three
        // acknowledgements. The other programs with bad names or values in this method have the
        // same counts.
        Check("Test0119.dme", {2, 3, -1, 1, -1}, {}, first + 10, "LoadCoordSystem (non existent coord system) failed");
        Check("Test0116.dme", {3, 3, -1, 0, -1}, {}, first + 11, "SaveNamedCsyTransformation failed");
        Check("Test0122.dme", {2, 3, -1, 1, -1}, {}, first + 12, "SaveNamedCsyTransformation (bad Theta value) failed");
        // Two systems are stored by now, so two names come, and TestCoordSystem2 must be the
        // second. The rejected save before it must not have added a third.
        Check("Test0114.dme", {3, 3, 2, 0, -1}, {Data(1, "^\"TestCoordSystem2\"$")}, first + 13, "EnumCoordSystems failed");
        Check("Test0117.dme", {3, 3, 1, 0, -1}, {Data(0, fixed("GetNamedCsyTransformation", "15,25,35,45,55,65"))}, first + 14,
              "GetNamedCsyTransformation failed");
        Check("Test0121.dme", {2, 3, -1, 1, -1}, {}, first + 15, "GetNamedCsyTransformation (non-existent file) failed");
        RunProgram("Test0115.dme");
        vekString detail;
        // The counts of the deletion choose the wording of the next message. The assertion itself
        // looks at the list, which must have gone from two names to one.
        const bool deleted = CountsHold({3, 3, -1, 0, -1}, detail);
        Check("Test0114.dme", {3, 3, 1, 0, -1}, {}, first + 16, deleted ? "DeleteCoordSystem failed" : "DeleteCoordSystem failed (Test0115)");
        Check("Test0120.dme", {2, 3, -1, 1, -1}, {}, first + 17, "DeleteCoordSystem (non-existent file) failed");
        // Removes what this method has stored, so the four programs below and a later run begin
        // with an empty store again.
        Check("Test0123.dme", {5, 5, -1, 0, -1}, {}, first + 18, "DeleteCoordSystem (cleanup) failed");
        // Six values for each of the programs Test0124.dme to Test0127.dme: small numbers,
        // negative ones with a turn of 90 degrees, and large ones with the turn in the last angle.
        // The programs contain the same numbers, so both have to be changed together.
        const char* const pairs[4] = {"1,2,3,4,5,6", "-1,-2,-3,90,0,0", "100,-200,30,0,0,90", "-100,2000,-3000,0,0,90"};
        for (int i = 0; i < 4; ++i)
        {
            vekString program;
            program.Format("Test%04d.dme", 124 + i);
            const std::string named = fixed("GetNamedCsyTransformation", pairs[i]);
            vekString message;
            message.Format("DBCoordinate system did not transfer to PartCsy and back correctly (%d).", i + 1);
            // The same six values are expected three times, once from the part system and twice
            // from the stored one, which shows that they survived the way there and back. The ids
            // are first + 19 to first + 22.
            Check(program.GetString(), {11, 11, 3, 0, -1},
                  {Data(0, fixed("GetCsyTransformation", pairs[i])), Data(1, named), Data(2, named)}, first + 19 + i, message.GetString());
        }
        // The last id used, from which a caller could go on numbering.
        return first + 22;
    }

    // "Error(3, 0502, "<m>", "Incorrect arguments")" with both texts translated.
    static vekString IncorrectArguments(const char* text)
    {
        // For "No arguments provided" and untranslated texts the result is Error(3, 0502, "No
        // arguments provided", "Incorrect arguments"). The code and the severity are fixed.
        vekString error("Error(3, 0502, \"");
        error += Translate(text);
        error += "\", \"";
        error += Translate("Incorrect arguments");
        error += "\")";
        return error;
    }

    // One program that must end in a certain error, with two messages: noError for a program that
    // gave no error at all, wrongError for one whose first error has another text.
    struct ErrorProgram
    {
        const char* program;
        int id;
        vekString expected;
        const char* noError;
        const char* wrongError;
    };

    void CheckErrorPrograms(std::initializer_list<ErrorProgram> programs)
    {
        for (const ErrorProgram& row : programs)
        {
            RunProgram(row.program);
            // Without an error there is no text to compare. The row then counts as one failure and
            // the loop goes on with the next.
            if (!Assert(row.id, m_handler->GetErrorCount() > 0, row.noError))
                continue;
            vekString message;
            message.Format("%s (got [%s], expected [%s])", row.wrongError, ErrorText(0).GetString(), row.expected.GetString());
            AssertText(row.id, ErrorText(0), row.expected, message);
        }
    }

    void TestCsyCommandErrors()
    {
        // Wrong number of arguments, an argument that is no number, a system that cannot be set,
        // an angle out of range and no arguments at all. Rows built with IncorrectArguments follow
        // the language of the texts, the others are literal.
        CheckErrorPrograms({
            {"Test0198.dme", 198, IncorrectArguments("Wrong numbers of arguments, 7 expected"), "0198-1 Should have error for not enough args",
             "0198-2 Incorrect error returned"},
            {"Test0199.dme", 199, vekString("Error(3, 0502, \"six\", \"Incorrect arguments\")"), "0199-1 Should have error for incorrect arg",
             "0199-2 Incorrect error returned"},
            {"Test0200.dme", 200, vekString("Error(3, 0506, \"JogDisplayCsy\", \"Argument not supported\")"),
             "0200-1 Should have error for unsupported arg", "0200-2 Incorrect error returned"},
            {"Test0201.dme", 201, vekString("Error(3, 1007, \"\", \"Theta out of range\")"), "0201-1 Should have error for theta out of range",
             "0201-2 Incorrect error returned"},
            {"Test0202.dme", 202, IncorrectArguments("No arguments provided"), "0202-1 Should have error for no args",
             "0202-2 Incorrect error returned"},
        });
        // A correct command after the five bad ones must run without an error, so none of the
        // refusals has left the server blocked.
        Check("Test0206.dme", {3, 3, 0, 0, -1}, {}, 206, "0206-1 SetCsyTransformation command failed");
    }

    void TestCsyTransformationErrors()
    {
        // The reading command gets the same treatment as the setting one: no argument, a system
        // that is not supported and a name that is unknown.
        CheckErrorPrograms({
            {"Test0203.dme", 203, IncorrectArguments("No arguments provided"), "0203-1 Should have error for no args",
             "0203-2 Incorrect error returned"},
            {"Test0204.dme", 204, vekString("Error(3, 0506, \"JogDisplayCsy\", \"Argument not supported\")"),
             "0204-1 Should have error for no args", "0204-2 Incorrect error returned"},
            {"Test0205.dme", 205, vekString("Error(3, 0502, \"SomeUnknownCsy\", \"Incorrect arguments\")"),
             "0205-1 Should have error for no args", "0205-2 Incorrect error returned"},
        });
        Check("Test0207.dme", {3, 3, 1, 0, -1}, {}, 207, "0207-1 GetCsyTransformation command failed");
        if (m_handler->GetDataCount() > 0)
        {
            // Compared letter by letter, so this fixes the form of the answer: one blank behind
            // the parenthesis, five decimals and a comma with a blank between the values. The
            // patterns used elsewhere would accept other spacing and other numbers of decimals.
            const char* expected = "GetCsyTransformation( 10.00000, 10.00000, 10.00000, 1.00000, 2.00000, 3.00000)";
            vekString message;
            message.Format("0207-2 Incorrect DataString returned (got [%s])", DataText(0).GetString());
            AssertText(207, DataText(0), expected, message);
        }
    }
};

VEK_REGISTER_UTEST(vekIPPFileTesterUTest);
