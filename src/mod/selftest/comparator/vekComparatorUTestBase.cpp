/*
 * Plays both the client and the server to one comparator: tagged command lines go in, the server's
 * lines "&", "#" and "%" follow for the same tag, and the answers, queued replies, user messages
 * and stored data are checked. A derived test sets the comparator and then calls Run, which takes
 * the cases in a fixed order. The cases share that comparator, the scratch folder for master files
 * and a running check number. Most begin with a reset that also sets both report formats, but some
 * use what an earlier case left, so their order matters.
 */
#include "vekComparatorUTestBase.h"

#include "vekCMPMeasData.h"
#include "vekCMPStateData.h"
#include "vekCMPStateDataReporter.h"
#include "vekCMPStateSnapshot.h"
#include "vekComparator.h"
#include "vekDataReporter.h"
#include "vekFileUtils.h"
#include "vekHeadAngle.h"
#include "vekMasterDataReporter.h"
#include "vekMeasCircle850.h"
#include "vekMeasLine840.h"
#include "vekMeasPt830.h"
#include "vekMeasSinglePt.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredErrorStats.h"
#include "vekMeasurement.h"
#include "vekStringArray.h"
#include "vekToken.h"
#include "vekTokenCO.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace
{
// The nine-point curve and its data on the nominal points.
constexpr const char* C9 =
    "ScanOnCurve(Closed(0),Format(X(),Y(),Z(),IJK(),tag),Data(100.0,100.0,100.0, 0.0,0.0,1.0, 1, 100.0,110.0,100.0, "
    "0.0,0.0,1.0, 1, 100.0,120.0,100.0, 0.0,0.0,1.0, 1, 100.0,130.0,100.0, 0.0,0.0,1.0, 1, 100.0,140.0,100.0, "
    "0.0,0.0,1.0, 1, 100.0,150.0,100.0, 0.0,0.0,1.0, 1, 100.0,160.0,100.0, 0.0,0.0,1.0, 1, 100.0,170.0,100.0, "
    "0.0,0.0,1.0, 1, 100.0,180.0,100.0, 0.0,0.0,1.0, 1))";
// Seven numbers a point, read in the order of the scan format in force. Forwards, the first point
// is X 100, Y 100, Z 100, IJK 0,0,1 and ER 1. With the format ER, IJK, Z, Y, X the same numbers
// give ER 100, IJK 100,100,0, Z 0, Y 1 and X 1, a point far from the curve.
constexpr const char* D9 =
    "# 100.0,100.0,100.0, 0.0,0.0,1.0, 1, 100.0,110.0,100.0, 0.0,0.0,1.0, 1, 100.0,120.0,100.0, 0.0,0.0,1.0, 1, "
    "100.0,130.0,100.0, 0.0,0.0,1.0, 1, 100.0,140.0,100.0, 0.0,0.0,1.0, 1, 100.0,150.0,100.0, 0.0,0.0,1.0, 1, "
    "100.0,160.0,100.0, 0.0,0.0,1.0, 1, 100.0,170.0,100.0, 0.0,0.0,1.0, 1, 100.0,180.0,100.0, 0.0,0.0,1.0, 1";
// A short curve that is only sent as a command; no case answers it with data lines.
constexpr const char* C4 = "ScanOnCurve(Closed(0), Format(X(),Y(),Z(), IJK(), tag), Data(0,0,0, 0,0,1, 1, 10,0,0, "
                           "0,0,1, 1, 20,0,0, 0,0,1, 1, 30,0,0, 0,0,1, 1))";
// Has both IJK() and ER(), the two fields whose absence makes the comparator refuse a measuring
// command in a master run.
constexpr const char* FULL_FORMAT = "X(), Y(), Z(), IJK(), ER()";
// This refusal and the next are expected together and in this order when neither field is in the
// format.
constexpr const char* IJK_MISSING =
    "! Error(3, 3002, \"Invalid OnReport Format, IJK() Missing\", \"Machine in Error State\")";
constexpr const char* ER_MISSING =
    "! Error(3, 3002, \"Invalid OnReport Format, ER() Missing\", \"Machine in Error State\")";

// Absolute tolerance, suited to the small coordinates used here. A value that is not a number
// compares as false, so it fails the check.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9;
}

// Gives null when the item is of a kind other than a single point, so callers test the result
// before they use it. The index must lie inside the collection.
const vekMeasSinglePt* Item(const vekMeasurement& measurement, int index)
{
    return dynamic_cast<const vekMeasSinglePt*>(measurement.GetAtNominal().GetAt(index));
}

// Rounds to thousandths, halves away from zero: 0.0014 becomes 0.001 and 0.0016 becomes 0.002.
double RoundToStep(double value)
{
    return std::round(value / 0.001) * 0.001;
}

// Passes the value three times, so a format may hold up to three %d and unused arguments are
// ignored: "X(%d.1), Y(%d.2), Z(%d.3)" with 2 gives X(2.1), Y(2.2), Z(2.3).
vekString Text(const char* format, int value)
{
    vekString text;
    text.Format(format, value, value, value);
    return text;
}
// The whole file, or empty when it cannot be read.
std::string ReadWhole(const char* path)
{
    // Binary mode keeps line ends as they are on disk, which the byte for byte comparisons of
    // state files depend on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

vekComparatorUTestBase::vekComparatorUTestBase() : m_masters("ComparatorMasters") {}

vekComparatorUTestBase::~vekComparatorUTestBase() = default;

// The comparator must have been set before this is called. Do not reorder the cases lightly:
// TestScanOnCurveSupport reads its data in the reversed scan format that TestReportFormat leaves,
// and TestPtMeasMasterMeasure sends no format of its own.
bool vekComparatorUTestBase::Run()
{
    Assert(NextCheckId(), m_masters.IsValid(), "No scratch folder for the masters");
    // Master names without a folder now land in the scratch folder, which is where the cases look
    // for the files.
    Cmp().SetDefaultPath(m_masters.GetPath());
    TestReportFormat(true);
    TestReportFormat(false);
    TestScanOnCurveSupport();
    TestScanOnCircleSupport();
    TestEndSession();
    TestLargeError();
    TestPtMeasMasterMeasure();
    TestReportFormatErrors();
    TestMasterSave();
    TestResponses();
    TestMasterMeasureLoad();
    TestPtMeasResponseFormat();
    TestDuplicateTag();
    TestErrorCalculation();
    TestAddMeasurement();
    TestMeasureFitShift();
    TestFailedMasterLoad();
    TestMasterStartWithoutName();
    TestErrorEndsCommand();
    TestUnwritableMasterName();
    TestUnusableMasterValues();
    TestSameNameLoadCase();
    TestNoDataKeepsPlace();
    TestConfinedMasterNames();
    TestCalibrationMismatch();
    TestInvalidMasterPoint();
    TestReportTo();
    TestSnapshotInSteps();
    TestMissingMasterFolder();
    // The comparator belongs to the derived test, which may delete it after this, so the pointer
    // is not kept beyond the cases.
    m_comparator = nullptr;
    return HasPassed();
}

// Cases read the last measure run through this method instead of asking the component data
// directly, because a comparator may keep that run elsewhere; TestSnapshotInSteps copies it over
// when the component data is empty.
const vekMeasurementCO& vekComparatorUTestBase::GetComponentMeasurements()
{
    return Cmp().GetData().GetComponentData().GetMeasurements();
}

// Replaces the format for point replies. The expected answer is Followed, unlike a YQCompare line,
// which the comparator answers itself.
void vekComparatorUTestBase::SendOnPtMeasReport(const char* format)
{
    Assert(NextCheckId(), Command(1, vekString("OnPtMeasReport(") + format + ")") == vekCMPAnswer::Followed,
           "Expected to be supported");
}

void vekComparatorUTestBase::SendOnScanReport(const char* format)
{
    Assert(NextCheckId(), Command(1, vekString("OnScanReport(") + format + ")") == vekCMPAnswer::Followed,
           "Expected to be supported");
}

// Both texts must be in the line, in either order, before the link is ended; a line with
// Action(Reset) alone goes through unchanged.
vekCMPAnswer vekComparatorUTestBase::Command(int tag, const vekString& line)
{
    // A full reset waits for the commands still at the server; the cases leave theirs
    // unanswered, so they end with the server's link first (nothing more comes for them).
    if (line.Find("State(Reset)") >= 0 && line.Find("Action(Reset)") >= 0)
        Cmp().EndLink();
    return Cmp().Command(tag, line.GetString());
}

vekCMPAnswer vekComparatorUTestBase::Response(int tag, const vekString& line)
{
    return Cmp().Response(tag, line.GetString());
}

// Empties the queue of the tag, oldest line first, until the comparator returns null. Cases also
// call it just to throw away earlier replies, so that what they read next belongs to the step
// under test.
std::vector<vekString> vekComparatorUTestBase::TakeResponses(int tag)
{
    std::vector<vekString> lines;
    while (const char* line = Cmp().GetResponse(tag))
        lines.emplace_back(line);
    return lines;
}

// The usual start of a case: no data, no run, and both formats complete, so that neither points
// nor scans are refused for a missing field. The two format commands count as checks.
void vekComparatorUTestBase::ResetComparator()
{
    Command(1, "YQCompare(Action(Reset), State(Reset))");
    SendOnScanReport(FULL_FORMAT);
    SendOnPtMeasReport(FULL_FORMAT);
}

// For commands that must succeed. A YQCompare that should be refused goes through Command instead,
// because here any answer but Answered fails the check.
void vekComparatorUTestBase::SendYQCompare(int tag, const vekString& arguments)
{
    Assert(NextCheckId(), Command(tag, "YQCompare(" + arguments + ")") == vekCMPAnswer::Answered,
           "Expected to be supported");
}

// Ends a master run in which no measurement was stored and expects the refusal. It reads the last
// reply, as others may be queued for the tag before it, and turns an empty list into an empty text
// because back() on an empty vector is undefined.
void vekComparatorUTestBase::CheckNothingMeasured(int tag)
{
    Assert(NextCheckId(), Command(tag, "YQCompare(Action(End))") == vekCMPAnswer::Error,
           "A master run that measured nothing is refused at its End");
    const std::vector<vekString> replies = TakeResponses(tag);
    AssertText(NextCheckId(), replies.empty() ? vekString() : replies.back(),
               "! Error(3, 2019, \"Master not saved, nothing was measured in the master run\", \"Machine in Error State\")",
               "Wrong refusal of a master run that measured nothing");
}

// Takes the whole command line, unlike SendYQCompare, which takes the arguments only. After the
// refusal the comparator must still be idle, so the check of state and action is part of it.
void vekComparatorUTestBase::CheckNoMaster(int tag, const vekString& line)
{
    Assert(NextCheckId(), Command(tag, line) == vekCMPAnswer::Error, (line + " with no master is refused").GetString());
    const std::vector<vekString> replies = TakeResponses(tag);
    AssertText(NextCheckId(), replies.empty() ? vekString() : replies.back(),
               "! Error(3, 2014, \"No Master Data present\", \"Machine in Error State\")",
               "Wrong refusal of a measure run with no master");
    CheckStateAndAction(1, 1);
}

// The numbers are those of the state and action types: state 1 is Inactive, 2 Master and 4
// Measure; action 1 is No Action and 2 Start. An idle comparator therefore shows 1 and 1.
void vekComparatorUTestBase::CheckStateAndAction(int state, int action)
{
    const vekCMPStateInfo& info = Cmp().GetStateMGR().GetStateInfo();
    Assert(NextCheckId(), info.GetState().GetValue() == state, "Wrong State");
    Assert(NextCheckId(), info.GetAction().GetValue() == action, "Wrong Action");
}

// The expected answer counts only during a run; outside one the command must be left to the
// server. This lets a case send the same block before and during a run. The state is read after
// the command, so it is the state the command left.
void vekComparatorUTestBase::SendMeasuringCommand(int tag, const vekString& line, vekCMPAnswer expected)
{
    const vekCMPAnswer result = Command(tag, line);
    if (Cmp().GetStateMGR().IsComparing())
        Assert(NextCheckId(), result == expected, "Expected to be supported");
    else
        Assert(NextCheckId(), result == vekCMPAnswer::NotMine, "Expected unsupported");
}

// For server lines that should go well. During a run the first character decides the expected
// answer: data is captured, the completion compared and the acknowledgement followed. Lines with
// another first character are not checked, and a completion that should be refused has to go
// through Response.
void vekComparatorUTestBase::SendResponse(int tag, const vekString& line)
{
    const vekCMPAnswer result = Response(tag, line);
    if (!Cmp().GetStateMGR().IsComparing())
    {
        Assert(NextCheckId(), result == vekCMPAnswer::NotMine, "Expected unsupported");
        return;
    }
    switch (line.GetAt(0))
    {
    case '#': Assert(NextCheckId(), result == vekCMPAnswer::Captured, "Expected Captured"); break;
    case '%': Assert(NextCheckId(), result == vekCMPAnswer::Compared, "Expected Changed"); break;
    case '&': Assert(NextCheckId(), result == vekCMPAnswer::Followed, "Expected Handled"); break;
    default: break;
    }
}

// One complete point measurement in the order a server answers: acknowledgement, data, completion.
// The data has to come before "%", because the comparison happens there and a point without data
// is refused, as TestNoDataKeepsPlace shows.
void vekComparatorUTestBase::PtMeasBlock(int tag, const vekString& arguments, const vekString& data)
{
    SendPtMeas(tag, arguments);
    SendResponse(tag, "&");
    SendResponse(tag, data);
    SendResponse(tag, "%");
}

// A report-format command replaces the whole list, in the order given; the list keeps its
// identity.
void vekComparatorUTestBase::TestReportFormat(bool scan)
{
    Command(1, "YQCompare(State(Reset), Action(Reset))");
    // The reference is taken once, before any format command, and read after each of them, so it
    // would not see the tokens if a command put another list in place.
    const vekTokenCO& tokens = scan ? Cmp().GetOutputHDLR().GetScanReportTokens() : Cmp().GetOutputHDLR().GetPtMeasReportTokens();
    const char* const names[] = {"X()", "Y()", "Z()", "IJK()", "ER()"};
    const char* const forward = "X(),Y(),Z(),IJK(),ER()";
    const char* const backward = "ER(),IJK(),Z(),Y(),X()";
    // The second pass sends the same fields reversed. A list that was added to instead of replaced
    // would then hold 10 tokens, not 5. The reversed format is still set when the case ends.
    for (int pass = 0; pass < 2; ++pass)
    {
        if (scan)
            SendOnScanReport(pass == 0 ? forward : backward);
        else
            SendOnPtMeasReport(pass == 0 ? forward : backward);
        Assert(NextCheckId(), tokens.GetCount() == 5, "Expected 5 tokens");
        // In the reversed pass the index is mirrored: i = 0 reads token 4, which must be X(). The
        // loop also tests the count, so a wrong list is not read beyond its end.
        for (int i = 0; i < 5 && tokens.GetCount() == 5; ++i)
            AssertText(NextCheckId(), tokens.GetAt(pass == 0 ? i : 4 - i)->GetText(), names[i], "Wrong token");
    }
}

void vekComparatorUTestBase::TestScanOnCurveSupport()
{
    Assert(NextCheckId(), Command(1, "YQCompare(Action(Reset), State(Reset))") == vekCMPAnswer::Answered,
           "Should Process YQCompare");
    // The same curve is sent before and during a run, to show that only a run makes the comparator
    // take it.
    Assert(NextCheckId(), Command(2, C9) == vekCMPAnswer::NotMine, "A scan before any run is the server's");
    Response(2, "&");
    Response(2, "%");
    Assert(NextCheckId(),
           Command(3, "YQCompare(Action(Start), State(Master), Name(ScanOnCurve))") == vekCMPAnswer::Answered,
           "Should Process YQCompare");
    Assert(NextCheckId(), Command(4, C9) == vekCMPAnswer::Captured, "Should support Scan Report");
    Assert(NextCheckId(), Response(4, "&") == vekCMPAnswer::Followed, "Expected Handled");
    Assert(NextCheckId(), Response(4, D9) == vekCMPAnswer::Captured, "Expected Captured");
    // Read in the scan format the earlier case left (its fields the other way round), D9's
    // points lie nowhere near the curve: no nominal is paired, the scan is refused, and the
    // master run that measured nothing else is refused at its End.
    Assert(NextCheckId(), Response(4, "%") == vekCMPAnswer::Error, "A scan that pairs no nominal is refused");
    Assert(NextCheckId(), Command(5, "YQCompare(Action(End), State(Master))") == vekCMPAnswer::Error,
           "A master without a measurement is refused");
    // That master run left no master: a measure run cannot start.
    CheckNoMaster(6, "YQCompare(Action(Start), State(Measure))");
    Assert(NextCheckId(), Command(7, C9) == vekCMPAnswer::NotMine, "A scan with no run started is the server's");
    Response(7, "&");
    Response(7, "%");
    // A master whose scan paired its nominals (read in the forward format); back in the
    // other format, the measure run's scan pairs none and is refused.
    SendOnScanReport(FULL_FORMAT);
    SendYQCompare(8, "Action(Start), State(Master), Name(ScanOnCurve)");
    // The master's scan has to succeed in the forward format, since a measure run needs a master
    // to start at all.
    SendMeasuringCommand(9, C9, vekCMPAnswer::Captured);
    for (const char* line : {"&", D9, "%"})
        SendResponse(9, line);
    TakeResponses(9);
    SendYQCompare(10, "Action(End), State(Master)");
    // Set between the two runs, so that the same data lines that fitted the master's curve now
    // give points away from it.
    SendOnScanReport("ER(),IJK(),Z(),Y(),X()");
    Assert(NextCheckId(), Command(11, "YQCompare(Action(Start), State(Measure))") == vekCMPAnswer::Answered,
           "Should Process YQCompare");
    Assert(NextCheckId(), Command(12, C9) == vekCMPAnswer::Captured, "Should support Scan Report");
    // Capturing a scan already queues a line for its tag, so the queue is emptied before the
    // server's lines are played.
    TakeResponses(12);
    Response(12, "&");
    Response(12, D9);
    Assert(NextCheckId(), Response(12, "%") == vekCMPAnswer::Error, "A scan that pairs no nominal is refused");
    // The refusal is the last line queued; only the start of its hint is searched for, as the rest
    // of the text is not fixed here.
    const std::vector<vekString> refused = TakeResponses(12);
    const vekString refusal = refused.empty() ? vekString() : refused.back();
    Assert(NextCheckId(), refusal.Find("2019, \"No measured point matches a nominal point") >= 0,
           (vekString("Wrong refusal of a measured scan that pairs no nominal: ") + refusal).GetString());
    // Unlike a master run, a measure run whose only scan was refused still ends normally.
    Assert(NextCheckId(), Command(13, "YQCompare(Action(End), State(Measure))") == vekCMPAnswer::Answered,
           "Should Process YQCompare");
}

void vekComparatorUTestBase::TestScanOnCircleSupport()
{
    // A full turn of 360 in steps of 90 gives five points, at 0, 90, 180, 270 and 360 degrees, so
    // the last line repeats the first.
    const char* const data[] = {"# 50,0,0, 1,0,0, 1", "# 0,50,0, 0,1,0, 1", "# -50,0,0, -1,0,0, 1",
                                "# 0,-50,0, 0,-1,0, 1", "# 50,0,0, 1,0,0, 1"};
    // One scan with its answers. SendMeasuringCommand and SendResponse look at the state
    // themselves, so the same block serves outside a run, in the master run and in the measure
    // run.
    auto block = [&](int tag) {
        SendMeasuringCommand(tag, "ScanOnCircle(0,0,0, 50,0,0, 0,0,1, 360, 0, 90)", vekCMPAnswer::Captured);
        SendResponse(tag, "&");
        for (const char* line : data)
            SendResponse(tag, line);
        SendResponse(tag, "%");
    };
    Assert(NextCheckId(), Command(1, "YQCompare(Action(Reset), State(Reset))") == vekCMPAnswer::Answered,
           "Process YQCompare");
    // No run is active yet: each line of this block must come back as the server's.
    block(2);
    SendYQCompare(3, "Action(Start), State(Master), Name(ScanOnCircle)");
    block(4);
    SendYQCompare(5, "Action(End), State(Master)");
    SendYQCompare(6, "Action(Start), State(Measure)");
    block(7);
    SendYQCompare(8, "Action(End), State(Measure)");
}

void vekComparatorUTestBase::TestEndSession()
{
    Assert(NextCheckId(), Command(1, "EndSession()") == vekCMPAnswer::NotMine, "Expected Unsupported");
}

// Measured far from the nominal in both runs alike: the corrected measure run has no error.
void vekComparatorUTestBase::TestLargeError()
{
    ResetComparator();
    SendYQCompare(1, "State(Master), Action(Start), Name(\"Large Error\")");
    // The measured point is 10 off in X and Y and 12 in Z, far more than a real part would show;
    // no limit on the size of an error may drop it.
    PtMeasBlock(3, "X(1.1), Y(1.2), Z(1.3), IJK(0,0,1)", "# X(11.1), Y(11.2),  Z(13.3), IJK(0,0,0.11), ER(2.0)");
    SendYQCompare(4, "State(Master), Action(End)");
    SendYQCompare(5, "State(Measure), Action(Start)");
    // The same numbers as in the master run, only spaced differently, so the master's error is
    // taken off an equal one and 0 remains.
    PtMeasBlock(6, "X(1.1), Y(1.2), Z(1.3), IJK(0,0,1)", "# X(11.1),Y(11.2),Z(13.3), IJK(0,0,0.11), ER(2.0)");
    SendYQCompare(7, "State(Measure), Action(End)");
    vekMeasuredErrorStats stats;
    Statistics(GetComponentMeasurements(), stats);
    Assert(NextCheckId(), GetComponentMeasurements().GetCount() == 1, "Expected 1 measurement");
    // Statistics built without data are all 0, which is exactly what the corrected run must give.
    Assert(NextCheckId(), vekMeasuredErrorStats().IsEqual(stats), "1) Stats out of expected range");
}

void vekComparatorUTestBase::TestPtMeasMasterMeasure()
{
    // Run 0 is the master and run 1 the measure run over the same four points. There is no reset
    // at the start, so the formats set by TestLargeError are the ones in use.
    for (int run = 0; run < 2; ++run)
    {
        SendYQCompare(1, run == 0 ? "State(Master), Action(Start), Name(PtMeas)" : "State(Measure), Action(Start)");
        // The "1" written before %d adds ten to the measured values: for i = 2 the nominal X is
        // 2.1 and the measured X is 12.1. That works for one digit only; i = 10 would give 110.1.
        for (int i = 0; i < 4; ++i)
            PtMeasBlock(i + 1, Text("X(%d.1), Y(%d.2), Z(%d.3), IJK(0,0,1)", i),
                        Text("# X(1%d.1), Y(1%d.2), Z(1%d.3), IJK(0,0,1), ER(1.0)", i));
        SendYQCompare(5, "Action(End)");
        const vekMeasurementCO& measurements =
            run == 0 ? Cmp().GetData().GetMasterData().GetMeasurements() : GetComponentMeasurements();
        Assert(NextCheckId(), measurements.GetCount() == 4, "11) Invalid number of Commands");
        for (int m = 0; m < measurements.GetCount(); ++m)
        {
            const vekMeasurement& measurement = *measurements.GetAt(m);
            const double p = m;
            Assert(NextCheckId(), measurement.GetAtNominal().GetCount() == 1, "Expected 1 point");
            Assert(NextCheckId(), measurement.GetMeasured().GetCount() == 1, "Expected 1 point");
            Assert(NextCheckId(), measurement.GetNominals().GetCount() == 1, "Expected 1 point");
            // The checks above do not stop the case when they fail, so entries that are not there
            // must be skipped before they are read.
            if (measurement.GetNominals().GetCount() != 1 || measurement.GetMeasured().GetCount() != 1 ||
                Item(measurement, 0) == nullptr)
                continue;
            const vekVPoint& nominal = measurement.GetNominals().Get(0);
            const vekCoordinate& at = nominal.GetPoint();
            Assert(NextCheckId(), Near(at.GetX(), p + 0.1) && Near(at.GetY(), p + 0.2) && Near(at.GetZ(), p + 0.3),
                   "12) Wrong nominal");
            Assert(NextCheckId(), Item(measurement, 0)->GetNominal() == nominal, "Wrong Nominal");
            const vekCoordinate& touch = measurement.GetMeasured().GetAt(0)->GetTouchPointConst();
            // The measured list keeps what the server sent, in the measure run too: p + 10.1 is
            // 12.1 for the third point. Only the item at the nominal is corrected.
            Assert(NextCheckId(),
                   Near(touch.GetX(), p + 10.1) && Near(touch.GetY(), p + 10.2) && Near(touch.GetZ(), p + 10.3),
                   "18) Wrong measured point");
            // The item's point is where the two runs differ: the master leaves it equal to the
            // measured one, while the measure run moves it by the master's error.
            const vekCoordinate& matched = Item(measurement, 0)->GetMeasuredPoint().GetTouchPointConst();
            if (run == 0)
                Assert(NextCheckId(), matched == touch, "Master item keeps its measured point");
            else
                // The corrected point is the probe centre on the nominal: one tip radius along its vector.
                Assert(NextCheckId(), Near(matched.GetX(), at.GetX()) && Near(matched.GetY(), at.GetY()) && Near(matched.GetZ(), at.GetZ() + 1.0),
                       "Measure data should be at nominal");
        }
    }
    // The case began without a reset, so it takes its own data away.
    Cmp().GetData().Clear();
}

void vekComparatorUTestBase::TestReportFormatErrors()
{
    const char* const ptMeas = "PtMeas(X(100), Y(100), Z(100), IJK(0,0,1))";
    for (int scan = 0; scan < 2; ++scan)
    {
        const char* line = scan ? C4 : ptMeas;
        // A scan is captured, because the comparator queues a rewritten one for the server,
        // whereas a point command is only followed.
        const vekCMPAnswer followed = scan ? vekCMPAnswer::Captured : vekCMPAnswer::Followed;
        Assert(NextCheckId(), Command(1, "YQCompare(State(Reset), Action(Reset))") == vekCMPAnswer::Answered,
               "Should be a supported Command");
        // After the reset and this session start no report format is set, although earlier cases
        // had set both; the two missing fields below depend on it.
        Assert(NextCheckId(), Command(2, "StartSession()") == vekCMPAnswer::Followed, "Should be a supported Command");
        Assert(NextCheckId(),
               Command(3, "YQCompare(State(Master), Action(Start), Name(Reporting))") == vekCMPAnswer::Answered,
               "Should be a supported Command");
        // The format is judged when something is to be measured, so the errors come under the
        // measuring command's tag and not under that of a format command.
        Assert(NextCheckId(), Command(4, line) == vekCMPAnswer::Error, "Should be an error");
        const std::vector<vekString> replies = TakeResponses(4);
        Assert(NextCheckId(), replies.size() == 2, "Expected two error replies");
        if (replies.size() == 2)
        {
            AssertText(NextCheckId(), replies[0], IJK_MISSING, "should be IJK() missing error");
            AssertText(NextCheckId(), replies[1], ER_MISSING, "should be ER() missing error");
        }
        // The second format has extra fields after ER(): more than the required fields is allowed.
        const char* const formats[] = {FULL_FORMAT, "X(), Y(), Z(), IJK(), ER(), Q(), Tool.A()"};
        for (int f = 0; f < 2; ++f)
        {
            if (scan)
                SendOnScanReport(formats[f]);
            else
                SendOnPtMeasReport(formats[f]);
            // These commands are never answered and stay queued, so each needs a tag of its own, 6
            // and 7; a tag still in the queue would be refused.
            Assert(NextCheckId(), Command(6 + f, line) == followed, "Should be a supported Command");
        }
    }
}

// A master started with a file name is saved to that file at its end and reads back with
// the same fit; a name without a folder lands in the default master folder.
void vekComparatorUTestBase::TestMasterSave()
{
    ResetComparator();
    // A full path in Name() is used as it is, in contrast to the bare name further down.
    const vekString file = m_masters / "SaveTest.mst";
    SendYQCompare(2, "State(Master), Action(Start), Name(" + file + ")");
    AssertText(NextCheckId(), Cmp().GetMasterFile().GetFullName(), file, "Master file path is not correct");
    PtMeasBlock(3, "X(1.1), Y(1.2), Z(1.3), IJK(0,0,1)", "# X(11.1), Y(11.2), Z(13.3), IJK(0,0,0.11), ER(2.0)");
    SendYQCompare(4, "State(Master), Action(End)");
    Assert(NextCheckId(), FileExists(file.GetString()), "Master Data File should exist");
    // A copy, because the reset that follows clears the master this system belongs to.
    const vekCoordinateSystem fit(Cmp().GetData().GetMasterData().GetCoordinateSystem());
    // Without this the file would still be the current master, and loading the current master does
    // not read it again.
    Cmp().ResetAll();
    SendYQCompare(5, "Action(Load), MasterFile(" + file + ")");
    Assert(NextCheckId(), Cmp().GetData().GetMasterData().GetMeasurements().GetCount() == 1,
           "Expected 1 point in saved file");
    Assert(NextCheckId(), Cmp().GetData().GetMasterData().GetCoordinateSystem() == fit,
           "Expected the fit to be the same");
    // The bare name gets the default folder and the suffix ".mst" as soon as the run starts,
    // before anything is saved.
    SendYQCompare(6, "State(Master), Action(Start), Name(SaveTest2)");
    AssertText(NextCheckId(), Cmp().GetMasterFile().GetFullName(), m_masters / "SaveTest2.mst",
               "A name without a folder goes to the default master folder");
    CheckNothingMeasured(7);
    Assert(NextCheckId(), !FileExists((m_masters / "SaveTest2.mst").GetString()),
           "A master run that measured nothing writes no file");
    RemoveFile(file.GetString());
}

void vekComparatorUTestBase::TestResponses()
{
    // Index tag - 1 holds the request for each tag; the null in the third place stands for the
    // point, which needs the server's lines and is handled apart.
    const char* const requests[] = {"YQCompare(Action(Reset), State(Reset))",
                                    "YQCompare(Action(Start), State(Master), Name(PtMeas))", nullptr,
                                    "YQCompare(Action(End), State(Master))"};
    for (int tag = 1; tag <= 4; ++tag)
    {
        if (requests[tag - 1] != nullptr)
        {
            Assert(NextCheckId(), Command(tag, requests[tag - 1]) == vekCMPAnswer::Answered, "Expected Supported");
            // The comparator has answered this tag itself and sent nothing on, so server lines for
            // it are not its concern.
            Assert(NextCheckId(), Response(tag, "&") == vekCMPAnswer::NotMine, "Expected Not Known");
            Assert(NextCheckId(), Response(tag, "%") == vekCMPAnswer::NotMine, "Expected Not Known");
            continue;
        }
        Assert(NextCheckId(), Command(3, "PtMeas(X(50),Y(0),Z(0), IJK(0,0,1))") == vekCMPAnswer::Followed,
               "Expected Supported");
        Assert(NextCheckId(), Response(3, "&") == vekCMPAnswer::Followed, "Expected Handled");
        Assert(NextCheckId(), Response(3, "# X(50.0), Y(0.0), Z(1.0), IJK(0,0,1), ER(1)") == vekCMPAnswer::Captured,
               "Expected Captured");
        Assert(NextCheckId(), Response(3, "%") == vekCMPAnswer::Compared, "Expected Changed");
    }
    // Collected over all four tags: an answered YQCompare that succeeds queues no line, so the
    // point's data line must be the only one.
    std::vector<vekString> replies;
    for (int tag = 1; tag <= 4; ++tag)
        for (const vekString& line : TakeResponses(tag))
            replies.push_back(line);
    Assert(NextCheckId(), replies.size() == 1, "Expected 1 response");
    // Numbers are written anew with fixed decimals, 5 for positions and the error and 8 for the
    // vector, so "X(50.0)" comes back as "X(50.00000)".
    if (replies.size() == 1)
        AssertText(NextCheckId(), replies[0],
                   "# X(50.00000),Y(0.00000),Z(1.00000),IJK(0.00000000,0.00000000,1.00000000),ER(1.00000)",
                   "Wrong point reply");
    std::vector<vekString> messages;
    while (const char* message = Cmp().GetUserMessage())
        messages.emplace_back(message);
    // Compared as exact texts, the minus in "B-0.000" included: a negative zero or a tiny negative
    // angle prints that way.
    const char* const expected[] = {"StartMasterCompare", "End Master", "Calculate Master Data.",
                                    "Translations: X0.000 Y0.000 Z0.000", "Rotations: A0.000 B-0.000 C0.000"};
    Assert(NextCheckId(), messages.size() == 5, "Expected 5 responses");
    for (size_t i = 0; i < 5 && i < messages.size(); ++i)
        AssertText(NextCheckId(), messages[i], expected[i], "Wrong user message");
}

// Checks number and order together: c counts on across the measurements, and point c must have
// been measured at X = c. It therefore suits only data sent at X = 0, 1, 2 and so on, with one
// point a measurement.
void vekComparatorUTestBase::WalkPoints(const vekMeasurementCO& measurements, int count)
{
    Assert(NextCheckId(), measurements.GetCount() == count, "expected 4 cmds");
    int c = 0;
    for (int m = 0; m < measurements.GetCount(); ++m)
    {
        const vekMeasurement& measurement = *measurements.GetAt(m);
        Assert(NextCheckId(), measurement.GetAtNominal().GetCount() == 1, "Expected 1 point");
        for (int i = 0; i < measurement.GetAtNominal().GetCount(); ++i, ++c)
            Assert(NextCheckId(),
                   Item(measurement, i) != nullptr &&
                       Near(Item(measurement, i)->GetMeasuredPoint().GetTouchPointConst().GetX(), c),
                   "Wrong Point");
    }
}

void vekComparatorUTestBase::TestMasterMeasureLoad()
{
    ResetComparator();
    // One command with the state and action expected after it, also when the command is refused.
    struct Step
    {
        const char* arguments;
        int state;
        int action;
        // Refused: a master run that measured nothing ends, a measure run with no master
        // does not start.
        bool refused;
    };
    // Walks the state changes before anything is measured. An End with no run is accepted and
    // changes nothing; an empty master run ends refused but idle; a measure run without a master
    // does not start. The last step opens the master run that the points below belong to.
    const Step steps[] = {
        {"Action(End)", 1, 1, false}, {"Action(Start), State(Master), Name(YQCompareTest)", 2, 2, false},
        {"Action(End)", 1, 1, true},  {"Action(Start), State(Measure)", 1, 1, true},
        {"Action(End)", 1, 1, false}, {"Action(Start), State(Master), Name(YQCompareTest)", 2, 2, false}};
    int tag = 1;
    for (const Step& step : steps)
    {
        // The arguments tell which refusal is due: an End is refused for an empty master run, and
        // the one other refused step for the absence of a master.
        if (step.refused && vekString(step.arguments) == "Action(End)")
            CheckNothingMeasured(tag++);
        else if (step.refused)
            CheckNoMaster(tag++, vekString("YQCompare(") + step.arguments + ")");
        else
            SendYQCompare(tag++, step.arguments);
        CheckStateAndAction(step.state, step.action);
    }
    // Four points at X = 0 to 3, each measured at Z = 1 over a nominal at Z = 0, with the tags
    // first to first + 3. The steps above used 1 to 6, so the master's points take 7 to 10.
    auto points = [&](int first) {
        for (int k = 0; k < 4; ++k)
            PtMeasBlock(first + k, Text("X(%d), Y(0), Z(0), IJK(0,0,1)", k), Text("# X(%d), Y(0), Z(1), IJK(0,0,1), ER(1)", k));
    };
    points(7);
    SendYQCompare(11, "Action(End)");
    CheckStateAndAction(1, 1);
    WalkPoints(Cmp().GetData().GetMasterData().GetMeasurements(), 4);
    SendYQCompare(12, "Action(Start), State(Measure)");
    // State 4 and action 2: a measure run has started, which was refused before the master held
    // points.
    CheckStateAndAction(4, 2);
    points(13);
    SendYQCompare(17, "Action(End)");
    CheckStateAndAction(1, 1);
    WalkPoints(GetComponentMeasurements(), 4);
    // The data and the current file name must both go: with the name still current the load would
    // skip the file, and with the data still there the walk below would prove nothing.
    Cmp().GetData().Clear();
    Cmp().SetMasterFile(vekFileName());
    SendYQCompare(18, "Action(Load), State(Master), Name(YQCompareTest)");
    CheckStateAndAction(1, 1);
    SendYQCompare(19, "Action(End)");
    CheckStateAndAction(1, 1);
    // The master now comes from the file written at the End of tag 11, so the four points and
    // their order have passed through saving and loading.
    WalkPoints(Cmp().GetData().GetMasterData().GetMeasurements(), 4);
}

void vekComparatorUTestBase::TestPtMeasResponseFormat()
{
    ResetComparator();
    // The order is unusual, and some fields play no part in the comparison; the reply has to give
    // them all back in just this order.
    SendOnPtMeasReport("Q(), IJKAct(), R(), X(), Y(), Z(), IJK(), ER()");
    SendYQCompare(1, "Action(Start), State(Master), Name(PtMeasTest)");
    PtMeasBlock(2, "X(100), Y(0), Z(0), IJK(0,0,1)",
                "# Q(0), IJKAct(1), R(45), X(100), Y(0), Z(10), IJK(0,0,1), ER(10)");
    SendYQCompare(3, "Action(End)");
    // Fields that the comparison leaves alone come back with their values: Q and IJKAct as whole
    // numbers, R(45) with five decimals.
    const char* reply = Cmp().GetResponse(2);
    AssertText(NextCheckId(), reply == nullptr ? "" : reply,
               "# Q(0),IJKAct(1),R(45.00000),X(100.00000),Y(0.00000),Z(10.00000),IJK(0.00000000,0.00000000,1.00000000),"
               "ER(10.00000)",
               "Wrong response");
}

void vekComparatorUTestBase::TestDuplicateTag()
{
    ResetComparator();
    SendYQCompare(1, "Action(Start), State(Master), Name(DupTag)");
    SendPtMeas(2, "X(1), Y(100), Z(200), IJK(0,0,1)");
    SendPtMeas(3, "X(10), Y(200), Z(300), IJK(0,0,1)");
    // Neither point has been answered, so both commands are still waiting and tag 2 is taken.
    Assert(NextCheckId(), Cmp().GetCommandMGR().GetCount() == 2, "Expected to have 2 commands");
    // Other coordinates under the same tag: it is the tag alone that makes the command a
    // duplicate.
    Assert(NextCheckId(), Command(2, "PtMeas(X(100), Y(200), Z(300), IJK(0,0,1))") == vekCMPAnswer::Error,
           "Expected Error");
    // The refusal must neither add the new command nor push out the one that waits under the tag.
    Assert(NextCheckId(), Cmp().GetCommandMGR().GetCount() == 2, "Expected to have 2 commands");
    const char* reply = Cmp().GetResponse(2);
    AssertText(NextCheckId(), reply == nullptr ? "" : reply,
               "! Error(3, 2018, \"Tag already exists in queue, not added\", \"Machine in Error State\")", "Wrong Error");
}

// Calls CalculateErrors on data built by hand and meets its refusals one after another, by filling
// the data a piece at a time until nothing is missing.
void vekComparatorUTestBase::TestErrorCalculation()
{
    ResetComparator();
    vekCMPStateData data;
    auto check = [&](const char* hint) {
        const vekError error = Cmp().CalculateErrors(data);
        Assert(NextCheckId(), error.GetCode() == 2019, "Wrong Error");
        AssertText(NextCheckId(), error.GetHint(), hint, "Wrong Hint");
    };
    // At this point the data under test and the master are both empty, and the lack of
    // measurements is what gets reported.
    check("There are no Measurements");
    vekMeasurementCO& master = Cmp().GetData().GetMasterData().GetMeasurements();
    // The data gets its measurement before the master does, so at the check the counts differ by
    // one in each round: 1 against 0 at first, 10 against 9 at last. The master then catches up.
    for (int i = 0; i < 10; ++i)
    {
        data.GetMeasurements().AddNew()->GetNominals().Add(vekVPoint());
        check("Sequence has different number of commands to Master");
        vekMeasurement* reference = master.AddNew();
        reference->GetNominals().Add(vekVPoint());
        reference->GetAtNominal().AddClone(vekMeasSurfPt800());
        reference->GetAtNominal().CalculateErrors(vekCoordinateSystem());
    }
    for (int n = 0; n < data.GetMeasurements().GetCount(); ++n)
    {
        // Calculated before this round's item is added: measurements 0 to n - 1 are complete and n
        // is the first without an item, so the hint must name n, counted from 0.
        const vekError error = Cmp().CalculateErrors(data);
        vekMeasuredDataCO& items = data.GetMeasurements().GetAt(n)->GetAtNominal();
        items.AddClone(vekMeasSurfPt800());
        items.CalculateErrors(vekCoordinateSystem());
        Assert(NextCheckId(), error.GetCode() == 2019, "Wrong Error");
        AssertText(NextCheckId(), error.GetHint(),
                   vekString("Error calculation error, does not match Nominal Surface for Measurement ") + vekString(n),
                   "Wrong Hint");
    }
    // All ten measurements now have their items, and nothing else was changed since the last
    // refusal.
    Assert(NextCheckId(), Cmp().CalculateErrors(data).IsOk(), "Expected no Error");
    // Taken out of a set that has just passed, so the empty nominal list is the only reason left
    // for a refusal. The 3 in the hint is the index, counted from 0.
    master.GetAt(3)->GetNominals().Reset();
    check("Empty Nominal Definition in Measurement 3");
}

void vekComparatorUTestBase::TestAddMeasurement()
{
    ResetComparator();
    auto counts = [&](int master, int component) {
        Assert(NextCheckId(), Cmp().GetData().GetMasterData().GetMeasurements().GetCount() == master, "Wrong Mst Cnt");
        Assert(NextCheckId(), Cmp().GetData().GetComponentData().GetMeasurements().GetCount() == component,
               "Wrong Mes Cnt");
    };
    // A local object will do, because a measurement that is not added stays with the caller.
    // During a run the comparator takes over the one it is given, so those below are made with new
    // and not deleted here.
    vekMeasurement outside;
    Assert(NextCheckId(), !Cmp().AddMeasurement(&outside), "Nothing is added outside a run");
    counts(0, 0);
    SendYQCompare(1, "Action(Start), State(Master), Name(MeasTest)");
    // The kind of run decides where the measurement goes: into the master here, into the component
    // data in the measure run below.
    Cmp().AddMeasurement(new vekMeasurement());
    counts(1, 0);
    SendYQCompare(2, "Action(Reset), State(Reset)");
    counts(0, 0);
    // A measure run needs a master.
    Cmp().GetData().GetMasterData().GetMeasurements().AddNew();
    SendYQCompare(3, "Action(Start), State(Measure)");
    Cmp().AddMeasurement(new vekMeasurement());
    // The master's count stays at 1: the measure run added only to the component data.
    counts(1, 1);
    SendYQCompare(4, "Action(Reset), State(Reset)");
    counts(0, 0);
}

// Puts clones of the items of all measurements into one list and calculates their errors there, in
// error mode 1 and the unit system. The measurements passed in are not changed, and the statistics
// cover all points together.
void vekComparatorUTestBase::Statistics(const vekMeasurementCO& measurements, vekMeasuredErrorStats& stats)
{
    vekMeasuredDataCO all;
    for (int i = 0; i < measurements.GetCount(); ++i)
        all.AddClones(measurements.GetAt(i)->GetAtNominal());
    all.SetErrorMode(1);
    all.CalculateErrors(vekCoordinateSystem());
    all.GetErrorsConst().CalculateStatistics(stats);
}

// Compares mean, range and standard deviation after rounding each to 0.001. So 0.0004 equals 0,
// but 0.0004 and 0.0006 differ, as they round to 0 and 0.001.
void vekComparatorUTestBase::CheckStats(const vekMeasuredErrorStats& expected, const vekMeasuredErrorStats& got)
{
    struct Row
    {
        const char* format;
        double expected;
        double got;
    };
    // Each format takes exactly two numbers, expected first; a new row has to keep to that.
    const Row rows[] = {{"Mean error Expected(%f), Got(%f)", expected.GetMean(), got.GetMean()},
                        {"Range error Expected(%f), Got(%f)", expected.GetRange(), got.GetRange()},
                        {"StdDev error Expected(%f), Got(%f)", expected.GetStdDev(), got.GetStdDev()}};
    for (const Row& row : rows)
    {
        vekString message;
        message.Format(row.format, RoundToStep(row.expected), RoundToStep(row.got));
        Assert(NextCheckId(), Near(RoundToStep(row.expected), RoundToStep(row.got)), message.GetString());
    }
}

// Points on the nominal surface give statistics of 0. A measure scan that runs across the
// master scan has other nominal points: it is refused (2019), not corrected with the master
// scan's errors.
void vekComparatorUTestBase::TestMeasureFitShift()
{
    ResetComparator();
    SendYQCompare(1, "Action(Start), State(Master), Name(MeasureFitShift)");
    SendMeasuringCommand(2, "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)", vekCMPAnswer::Captured);
    SendResponse(2, "&");
    // A line of length 10 in steps of 1 has eleven points, both ends included.
    for (int i = 0; i <= 10; ++i)
        SendResponse(2, Text("# %d.0,0.0,2.0,0.0,0.0,1.0,1.0", i));
    SendResponse(2, "%");
    SendYQCompare(3, "Action(End)");

    SendYQCompare(1, "Action(Start), State(Measure)");
    // Starts at the same corner as the master's line but runs along Y, so the number of points is
    // the same and only their places differ.
    SendMeasuringCommand(2, "ScanOnLine(0,0,0, 0,10,0, 0,0,1, 1)", vekCMPAnswer::Captured);
    // Drops the line that capturing the scan queued, leaving only the answer to the server's
    // lines.
    TakeResponses(2);
    Response(2, "&");
    // Response is called directly because the "%" after these lines should be refused, while
    // SendResponse would expect it to be compared.
    for (int j = 0; j <= 10; ++j)
        Response(2, Text("# 0.0,%d.0,2.0,0.0,0.0,1.0,1.0", j));
    Assert(NextCheckId(), Response(2, "%") == vekCMPAnswer::Error, "A scan across the master scan is refused");
    const std::vector<vekString> replies = TakeResponses(2);
    AssertText(NextCheckId(), replies.empty() ? vekString() : replies.back(),
               vekString("! Error(3, 2019, \"Nominal definition differs from Master") + GetUnknownCommandHint() +
                   "\", \"Machine in Error State\")",
               "Wrong refusal of a scan across the master scan");
    SendYQCompare(3, "Action(End)");

    // A new measure run with the master's own line. Tags 1 to 3 can be used again, since their
    // commands are finished.
    SendYQCompare(1, "Action(Start), State(Measure)");
    SendMeasuringCommand(2, "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)", vekCMPAnswer::Captured);
    SendResponse(2, "&");
    for (int j = 0; j <= 10; ++j)
        SendResponse(2, Text("# %d.0,0.0,2.0,0.0,0.0,1.0,1.0", j));
    SendResponse(2, "%");
    SendYQCompare(3, "Action(End)");
    // Exactly one: the refused scan of the run before must not be left in the measurements.
    Assert(NextCheckId(), GetComponentMeasurements().GetCount() == 1, "Wrong number of commands read");
    vekMeasuredErrorStats stats;
    Statistics(GetComponentMeasurements(), stats);
    CheckStats(vekMeasuredErrorStats(), stats);
}

// A master that cannot be read leaves no master: the one held before is gone, no master
// file is current, and a retry reads the file again (2015 again). The refusal of a file
// that is no XML is one clean text naming the file once.
void vekComparatorUTestBase::TestFailedMasterLoad()
{
    ResetComparator();
    SendYQCompare(1, "Action(Start), State(Master), Name(Kept)");
    // A valid master, there only so that the failed load has something to remove.
    PtMeasBlock(2, "X(1), Y(2), Z(3), IJK(0,0,1)", "# X(1), Y(2), Z(4), IJK(0,0,1), ER(1)");
    SendYQCompare(3, "Action(End)");
    const vekString missing = m_masters / "Missing.mst";
    // The second attempt must fail just like the first. If the failed name had become the current
    // master, the retry would skip the file and appear to succeed.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        Assert(NextCheckId(),
               Command(4, "YQCompare(Action(Load), State(Master), Name(Missing))") == vekCMPAnswer::Error,
               "A missing master is refused");
        const char* reply = Cmp().GetResponse(4);
        AssertText(NextCheckId(), reply == nullptr ? "" : reply,
                   "! Error(3, 2015, \"Failed to locate file: " + missing + "\", \"Machine in Error State\")",
                   "Wrong error for a missing master (also on a retry)");
        Assert(NextCheckId(), Cmp().GetData().GetMasterData().GetMeasurements().GetCount() == 0,
               "The master held before is cleared by a failed load");
        AssertText(NextCheckId(), Cmp().GetMasterFile().GetFullName(), "",
                   "No master file is current after a failed load");
    }
    // A file that is no XML: one clean text, the file named once, then the parser's words.
    const vekString broken = m_masters / "Broken.mst";
    Assert(NextCheckId(), m_masters.WriteFile("Broken.mst", "not a master\n"), "The broken master is written");
    Assert(NextCheckId(), Command(7, "YQCompare(Action(Load), State(Master), Name(Broken))") == vekCMPAnswer::Error,
           "A master that is no XML is refused");
    const char* brokenReply = Cmp().GetResponse(7);
    const std::string reply(brokenReply == nullptr ? "" : brokenReply);
    // Only the beginning up to the place in the file is fixed; what follows are the XML parser's
    // own words, so they are not compared.
    const std::string start = std::string("! Error(3, 2015, \"File Invalid: ") + broken.GetString() + ": line 1: ";
    size_t named = 0;
    // Each search starts one character after the last hit, so each mention of the path is counted;
    // it must come to 1.
    for (size_t at = reply.find(broken.GetString()); at != std::string::npos; at = reply.find(broken.GetString(), at + 1))
        ++named;
    // No double space and no line end: the reply has to stay a single line of the protocol,
    // whatever the parser's message contained.
    Assert(NextCheckId(),
           reply.compare(0, start.size(), start) == 0 && named == 1 && reply.find("  ") == std::string::npos &&
               reply.find('\n') == std::string::npos && reply.find('\r') == std::string::npos,
           ("The refusal of a master that is no XML should start " + start + " and name the file once, got " + reply).c_str());
    RemoveFile(broken.GetString());
}

// A master run cannot start without a name: refused with 2004, and the comparator stays
// idle, so the points that follow are not taken for a master.
void vekComparatorUTestBase::TestMasterStartWithoutName()
{
    ResetComparator();
    Assert(NextCheckId(), Command(11, "YQCompare(State(Master), Action(Start))") == vekCMPAnswer::Error,
           "Expected Error");
    const char* reply = Cmp().GetResponse(11);
    AssertText(NextCheckId(), reply == nullptr ? "" : reply,
               "! Error(3, 2004, \"Name() is required when Starting a Master\", \"Machine in Error State\")",
               "Wrong Error Returned");
    // Idle, not in a master run: this is what makes the point that follows the server's.
    CheckStateAndAction(1, 1);
    Assert(NextCheckId(), Command(12, "PtMeas(X(1), Y(2), Z(3), IJK(0,0,1))") == vekCMPAnswer::NotMine,
           "A point after a refused start is the server's");
}

// An error reply that ends a followed command: no "%" need come, so the command is dropped
// and the replies held for its tag are released (result 3), without the server's error.
// What the server still sends for the tag up to its "%" goes no further; the "%" passes. The
// master, with the failed command's place empty, is not saved.
void vekComparatorUTestBase::TestErrorEndsCommand()
{
    ResetComparator();
    SendYQCompare(1, "Action(Start), State(Master), Name(Failing)");
    SendMeasuringCommand(2, "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)", vekCMPAnswer::Captured);
    // One line, the rewritten scan. Taking it here also clears the queue, so what is read after
    // the error was released by the error.
    const std::vector<vekString> forwarded = TakeResponses(2);
    Assert(NextCheckId(), forwarded.size() == 1, "The rewritten scan is queued for the server");
    SendResponse(2, "&");
    // Only the first of eleven points arrives before the error, so the scan is cut off with data
    // already held.
    SendResponse(2, "# 0.0,0.0,2.0,0.0,0.0,1.0,1.0");
    const char* const error = "! Error(3, 1009, \"Collision\", \"Machine in Error State\")";
    Assert(NextCheckId(), Response(2, error) == vekCMPAnswer::Error, "The ending error releases the tag's replies");
    Assert(NextCheckId(), Cmp().GetCommandMGR().GetCount() == 0, "The ended command is dropped");
    // The host passes the server's error on itself: queued as well, it would reach the
    // client twice.
    vekString releasedText;
    // Joined into one text, which can be searched in one go and shown whole when the check fails.
    for (const vekString& line : TakeResponses(2))
        releasedText += line + " | ";
    Assert(NextCheckId(), releasedText.Find("Error(3, 1009") < 0,
           (vekString("The server's error should not be queued among the released replies, got: ") + releasedText).GetString());
    Assert(NextCheckId(), Response(2, "# 1.0,0.0,2.0,0.0,0.0,1.0,1.0") == vekCMPAnswer::Captured,
           "A data line after the ending error goes no further");
    Assert(NextCheckId(), Response(2, "! Error(2, 1009, \"Collision\", \"Machine in Error State\")") == vekCMPAnswer::Captured,
           "A second error after the ending error goes no further");
    // The completion ends the waiting on this tag. The same kind of data line is captured before
    // it and left to the server after it.
    Assert(NextCheckId(), Response(2, "%") == vekCMPAnswer::NotMine, "The completion after the ending error passes");
    Assert(NextCheckId(), Response(2, "# 2.0,0.0,2.0,0.0,0.0,1.0,1.0") == vekCMPAnswer::NotMine,
           "After the completion the tag is no longer the comparator's");
    Assert(NextCheckId(), Cmp().GetData().GetMasterData().GetMeasurements().GetCount() == 0,
           "A failed command is not stored");
    // Ending the run is what finds the gap, because the failed command itself stored no
    // measurement.
    Assert(NextCheckId(), Command(3, "YQCompare(Action(End))") == vekCMPAnswer::Error,
           "A master with a failed command is not saved");
    const char* reply = Cmp().GetResponse(3);
    // The hint names the tag, padded to five digits, and the measurement's place counted from 1.
    AssertText(NextCheckId(), reply == nullptr ? "" : reply,
               "! Error(3, 2019, \"Master not saved, command 00002 (measurement 1 of 1) has no measured data\", "
               "\"Machine in Error State\")",
               "The refusal names the failed command");
    Assert(NextCheckId(), !FileExists((m_masters / "Failing.mst").GetString()), "No master file is written");
}

// A master file that its schema lets through but no comparison can use is refused at load
// (2015, naming the value), and leaves no master: a nominal direction of no length, a value
// that is no number, one beyond any machine. The file as written loads.
void vekComparatorUTestBase::TestUnusableMasterValues()
{
    ResetComparator();
    const vekString file = m_masters / "Unusable.mst";
    SendYQCompare(1, "State(Master), Action(Start), Name(Unusable)");
    // The nominal X and K are the values edited below; the file is written by a normal master run,
    // so each edit changes one value of a file that is otherwise good.
    PtMeasBlock(2, "X(1.5), Y(2), Z(3), IJK(0,0,1)", "# X(1.5), Y(2), Z(4), IJK(0,0,1), ER(1.0)");
    SendYQCompare(3, "Action(End)");
    const std::string text(m_masters.ReadFile("Unusable.mst").GetString());
    Assert(NextCheckId(), !text.empty(), "The master is written");
    // The text of the first element of the name inside the nominal point, replaced.
    auto replaced = [&text](const char* element, const char* value) {
        // The search starts at the first nominal point, so an element of the same name that stands
        // earlier in the file is not hit.
        const size_t point = text.find("<VectorPoint");
        const std::string open = std::string("<") + element + ">";
        const size_t at = point == std::string::npos ? point : text.find(open, point);
        const size_t end = at == std::string::npos ? at : text.find("</", at);
        // A step that finds nothing hands npos on to the next, so one test covers all three
        // searches. The empty text returned is caught by the check before the file is written.
        if (end == std::string::npos)
            return std::string();
        // Keeps the opening tag, puts the new value in and goes on from the closing tag: <K>1</K>
        // with "0" becomes <K>0</K>.
        return text.substr(0, at + open.size()) + value + text.substr(end);
    };
    struct Row
    {
        std::string text;
        // The reason expected in the refusal; null marks the row whose file must load.
        const char* why;
    };
    // The unchanged text comes first and shows that the file is good before the edits. INF and
    // -INF are valid spellings of an XML double and 1e300 is finite, so the comparator itself has
    // to refuse them.
    const Row rows[] = {
        {text, nullptr},
        {replaced("K", "0"), "the nominal direction has no length"},
        {replaced("X", "INF"), "the nominal point is no usable number"},
        {replaced("X", "1e300"), "the nominal point is no usable number"},
        {replaced("K", "-INF"), "the nominal direction is no usable number"},
    };
    for (const Row& row : rows)
    {
        Assert(NextCheckId(), !row.text.empty() && m_masters.WriteFile("Unusable.mst", row.text.c_str()),
               "The edited master is written");
        // Without this reset the second row would meet the master that the first one loaded under
        // the same name, and the edited file would not be read.
        Cmp().ResetAll();
        const vekCMPAnswer result = Command(4, "YQCompare(Action(Load), State(Master), Name(Unusable))");
        const char* reply = Cmp().GetResponse(4);
        if (row.why == nullptr)
        {
            Assert(NextCheckId(), result == vekCMPAnswer::Answered && Cmp().GetData().GetMasterData().GetMeasurements().GetCount() == 1,
                   (vekString("The master as written loads: ") + (reply == nullptr ? "" : reply)).GetString());
            continue;
        }
        Assert(NextCheckId(), result == vekCMPAnswer::Error, (vekString("Refused: ") + row.why).GetString());
        // Measurement and point are counted from 1 in this hint.
        AssertText(NextCheckId(), reply == nullptr ? "" : reply,
                   "! Error(3, 2015, \"Master file Invalid: " + file + ", measurement 1, point 1: " + row.why +
                       "\", \"Machine in Error State\")",
                   "Wrong refusal of an unusable master");
        Assert(NextCheckId(), Cmp().GetData().GetMasterData().GetMeasurements().GetCount() == 0 &&
                                  Cmp().GetMasterFile().GetFullName().IsEmpty(),
               "A refused master leaves no master");
    }
    RemoveFile(file.GetString());
}

// A point the server answers without data fails (2019) and keeps its place: the point after
// it is corrected with its own master point's error (none), not the first's (0.5 along Z).
void vekComparatorUTestBase::TestNoDataKeepsPlace()
{
    ResetComparator();
    SendYQCompare(1, "State(Master), Action(Start), Name(NoData)");
    // The radius is 1, so the error is 11.5 - 10 - 1 = 0.5 along Z. The second point gives 11 - 10
    // - 1 = 0 along X, and the two corrections cannot be confused.
    PtMeasBlock(2, "X(0), Y(0), Z(10), IJK(0,0,1)", "# X(0), Y(0), Z(11.5), IJK(0,0,1), ER(1.0)");
    PtMeasBlock(3, "X(10), Y(0), Z(0), IJK(1,0,0)", "# X(11), Y(0), Z(0), IJK(1,0,0), ER(1.0)");
    SendYQCompare(4, "Action(End)");
    SendYQCompare(5, "State(Measure), Action(Start)");
    SendPtMeas(6, "X(0), Y(0), Z(10), IJK(0,0,1)");
    // The acknowledgement is followed directly by the completion, with no data line in between.
    Response(6, "&");
    Assert(NextCheckId(), Response(6, "%") == vekCMPAnswer::Error, "A point without data fails");
    const std::vector<vekString> refused = TakeResponses(6);
    AssertText(NextCheckId(), refused.empty() ? vekString() : refused.back(),
               "! Error(3, 2019, \"Number of measured points does not equal 1.\", \"Machine in Error State\")",
               "Wrong refusal of a point without data");
    SendPtMeas(7, "X(10), Y(0), Z(0), IJK(1,0,0)");
    Response(7, "&");
    // Deviates by 0.3 in X, while its own master point has the error 0, so X must come back
    // unchanged.
    Response(7, "# X(11.3), Y(0), Z(0), IJK(1,0,0), ER(1.0)");
    Assert(NextCheckId(), Response(7, "%") == vekCMPAnswer::Compared, "The point after it is compared");
    const std::vector<vekString> compared = TakeResponses(7);
    const vekString line = compared.empty() ? vekString() : compared.back();
    // X stays 11.3 and Z stays 0. With the first master point's 0.5 along Z taken off, Z would
    // read -0.5.
    Assert(NextCheckId(), line.Find("X(11.30000)") >= 0 && line.Find("Z(0.00000)") >= 0,
           (vekString("The point after the one without data is corrected with its own master point, got: ") + line).GetString());
    SendYQCompare(8, "Action(End)");
}

// Only the very name of the current master skips the read: a name that differs in its
// letter case is another file, read (here missing: 2015).
void vekComparatorUTestBase::TestSameNameLoadCase()
{
    ResetComparator();
    SendYQCompare(1, "State(Master), Action(Start), Name(CasePart)");
    PtMeasBlock(2, "X(1), Y(2), Z(3), IJK(0,0,1)", "# X(1), Y(2), Z(4), IJK(0,0,1), ER(1.0)");
    SendYQCompare(3, "Action(End)");
    // The master run has made this file the current one, so it is reset first and the next load
    // really reads the file.
    Cmp().ResetAll();
    SendYQCompare(4, "Action(Load), State(Master), Name(CasePart)");
    // With the file gone, the next load can succeed only by not reading it.
    RemoveFile((m_masters / "CasePart.mst").GetString());
    SendYQCompare(5, "Action(Load), State(Master), Name(CasePart)");
    // Differs from the current name in letter case alone; the missing file shows that a read was
    // tried.
    Assert(NextCheckId(), Command(6, "YQCompare(Action(Load), State(Master), Name(CASEPART))") == vekCMPAnswer::Error,
           "A name of other letter case is another master, read");
    const char* reply = Cmp().GetResponse(6);
    AssertText(NextCheckId(), reply == nullptr ? "" : reply,
               "! Error(3, 2015, \"Failed to locate file: " + (m_masters / "CASEPART.mst") +
                   "\", \"Machine in Error State\")",
               "Wrong refusal of a master of another letter case");
}

// A master that could not be written at End is refused at Start (2014), naming the file and
// why, and nothing is started: the points that follow are the server's.
void vekComparatorUTestBase::TestUnwritableMasterName()
{
    struct Row
    {
        vekString name;
        vekString file;
        const char* why;
    };
    // 300 letters and the four of ".mst" make the 304 named in the refusal, above the limit of
    // 255.
    const vekString longName(std::string(300, 'a').c_str());
    // The second name brings its own relative folder, so it is not placed below the master folder;
    // its expected file is the name with the suffix added.
    const Row rows[] = {
        {longName, m_masters / (longName + ".mst").GetString(),
         "its file's name, with the suffix, has 304 characters: more than 255"},
        {"NoSuchFolder/b/c", "NoSuchFolder/b/c.mst", "its folder does not exist: NoSuchFolder/b"},
    };
    for (const Row& row : rows)
    {
        ResetComparator();
        Assert(NextCheckId(),
               Command(13, "YQCompare(State(Master), Action(Start), Name(" + row.name + "))") == vekCMPAnswer::Error,
               "An unwritable master is refused at Start");
        const char* reply = Cmp().GetResponse(13);
        AssertText(NextCheckId(), reply == nullptr ? "" : reply,
                   "! Error(3, 2014, \"Master file cannot be written: " + row.file + ", " + row.why +
                       "\", \"Machine in Error State\")",
                   "Wrong refusal of an unwritable master");
        // No master run may be active after the refusal, otherwise the point would be followed.
        Assert(NextCheckId(), Command(14, "PtMeas(X(1), Y(2), Z(3), IJK(0,0,1))") == vekCMPAnswer::NotMine,
               "A point after a refused start is the server's");
    }
}

// With names confined (as the plug-in confines clients' names), a master name that leaves
// the master folder is refused and starts nothing; a name inside it is taken.
void vekComparatorUTestBase::TestConfinedMasterNames()
{
    struct Row
    {
        const char* name;
        bool taken;
    };
    // The second name goes one folder down and two up, so it leaves the master folder although it
    // does not begin with "..". The third is an absolute path. The last one shows that ordinary
    // names still pass.
    const Row rows[] = {{"../Escape", false}, {"sub/../../Escape", false}, {"/etc/Escape", false}, {"Inside", true}};
    // Set once for all rows: the reset inside the loop does not switch it off.
    Cmp().SetConfineMasterNames(true);
    for (const Row& row : rows)
    {
        ResetComparator();
        const vekCMPAnswer result =
            Command(1, vekString("YQCompare(State(Master), Action(Start), Name(") + row.name + "))");
        vekString message;
        message.Format("Master name %s: expected %s, got answer %d", row.name, row.taken ? "taken" : "refused",
                       vekCMPAnswerNumber(result));
        Assert(NextCheckId(), (result == vekCMPAnswer::Answered) == row.taken, message.GetString());
        // State 2 is a master run and 1 is idle.
        Assert(NextCheckId(), Cmp().GetStateMGR().GetStateInfo().GetState().GetValue() == (row.taken ? 2 : 1),
               "A refused name starts no master run");
    }
    // Put back for the cases after this one, which share the comparator; the reset then ends the
    // master run that the last name started.
    Cmp().SetConfineMasterNames(false);
    ResetComparator();
}

// A calibration file of two records for a master of one command is refused with one 2014
// reply and nothing after it.
void vekComparatorUTestBase::TestCalibrationMismatch()
{
    const char* const point = "<Point><X>0.074354</X><Y>-0.052862</Y><Z>-70.375162</Z><ER>1.249620</ER></Point>";
    // Two records with the same point: the number of records is what has to differ from the
    // master's single command.
    const vekString text = vekString("<Sequence name=\"Mismatch\">") + "<Record type=\"PtMeas\" label=\"1\">" + point +
                           "</Record><Record type=\"PtMeas\" label=\"2\">" + point + "</Record></Sequence>";
    Assert(NextCheckId(), m_masters.WriteFile("Test.cal", text.GetString()), "Calibration file not written");
    ResetComparator();
    // Here the master is named by MasterFile() instead of Name(), and a long run of spaces and a
    // further argument stand in the same command; the start must be accepted all the same.
    SendYQCompare(1, "Action(Start), State(Master), MasterFile(EmptyCal),                     "
                     "SetCsyTransformation(PartCsy, 0,0,0,0,0,0)");
    PtMeasBlock(2, "X(100), Y(100), Z(100), IJK(0,0,1)", "# X(100), Y(100), Z(101), IJK(0,0,1), ER(1.0)");
    SendYQCompare(3, "Action(End)");
    Assert(NextCheckId(),
           Command(1, "YQCompare(Action(Load), CalibrateFile(\"" + (m_masters / "Test.cal") + "\"))") ==
               vekCMPAnswer::Error,
           "Expected Error");
    const std::vector<vekString> replies = TakeResponses(1);
    // Exactly one line: after the mismatch no second error may follow for the same command.
    Assert(NextCheckId(), replies.size() == 1, "Expected one response");
    if (!replies.empty())
        AssertText(NextCheckId(), replies[0],
                   "! Error(3, 2014, \"Number of Records in Calibrate file does not match number of Commands in Master\", "
                   "\"Machine in Error State\")",
                   "Unexpected Response");
}

// A master point that is not valid gives no correction for the same point: a measurement
// that measured that point is refused naming it (never answered without it); one that did not
// measure it either is corrected in its other points.
void vekComparatorUTestBase::TestInvalidMasterPoint()
{
    ResetComparator();
    // Fills the three lists with ten entries each, where index i means the same point in all of
    // them, at X = i. The comparison relies on that pairing, so an entry must not be added to one
    // list alone.
    auto fill = [](vekMeasurement& measurement) {
        for (int i = 0; i < 10; ++i)
        {
            const vekVPoint nominal(vekCoordinate(i, 0.0, 0.0), vekVector(0.0, 0.0, 1.0));
            const vekMeasuredPoint point(vekCoordinate(i, 0.0, 1.0), vekCoordinate(i, 0.0, 2.0), 1.0, 0.0);
            measurement.GetNominals().Add(nominal);
            measurement.GetMeasured().AddCopy(point);
            vekMeasSurfPt800 item;
            item.SetMeasuredPoint(point);
            item.SetNominal(nominal);
            measurement.GetAtNominal().AddClone(item);
        }
    };
    vekMeasurement* master = Cmp().GetData().GetMasterData().GetMeasurements().AddNew();
    fill(*master);
    // The item stays in its place and is only marked invalid, so the other nine keep their
    // indexes.
    master->GetAtNominal().GetAt(0)->SetValid(false);
    // Has to come after the point was marked: the master's errors are worked out here, and the
    // comparisons below use them.
    Cmp().CalculateMaster();
    // The first round measures the point that the master lacks and must be refused; the second
    // leaves it out as well and must pass.
    for (const bool firstMeasured : {true, false})
    {
        vekMeasurement measured;
        fill(measured);
        if (!firstMeasured)
            measured.GetAtNominal().GetAt(0)->SetValid(false);
        const vekError error = Cmp().CompareMeasurement(measured);
        if (firstMeasured)
        {
            // Index 0 is reported as point 1 of measurement 1: this hint counts from 1.
            AssertText(NextCheckId(), error.GetHint(),
                       "Master point 1 of measurement 1 was not measured: the point cannot be corrected",
                       "A measured point without a master correction should be refused naming the master point");
            continue;
        }
        Assert(NextCheckId(), !error.IsError(), "A measurement that left the point out too should be compared");
        // Starts at 1 because item 0 was left out on purpose. A Q of 100 is the mark of a rejected
        // point, so it must not appear on the others.
        for (int k = 1; k < 10; ++k)
        {
            const vekMeasSinglePt* item = Item(measured, k);
            Assert(NextCheckId(), item != nullptr && item->IsValid() && item->GetMeasuredPoint().GetQ() != 100,
                   "The other points should be corrected and valid");
        }
    }
    Cmp().GetData().Clear();
}

// The diagnostic export of an empty comparator, and of one whose three data sets each hold
// ten measurements of 100 points: "StateData.cdf" in a time-named folder below "NoName",
// and the data stays as it was.
void vekComparatorUTestBase::TestReportTo()
{
    ResetComparator();
    const vekString folder = m_masters / "Diagnostics";
    // The report folder is static, shared by all reporters, and would otherwise stay changed for
    // later tests; it is put back at the end.
    const vekString keptReportFolder = vekDataReporter::GetReportFolder();
    for (int pass = 0; pass < 2; ++pass)
    {
        if (pass == 1)
        {
            // The sets are filled in place through pointers, so the export meets master, component
            // and calibration data of the same size.
            vekCMPStateData* sets[] = {&Cmp().GetData().GetMasterData(), &Cmp().GetData().GetComponentData(),
                                       &Cmp().GetData().GetCalibrateData()};
            for (vekCMPStateData* set : sets)
                for (int m = 0; m < 10; ++m)
                {
                    vekMeasurement* measurement = set->GetMeasurements().AddNew();
                    for (int i = 0; i < 100; ++i)
                    {
                        vekMeasSurfPt800 item;
                        // X is the number of the point and Y that of the measurement, so each item
                        // of a set has a place of its own.
                        item.SetNominal(vekVPoint(vekCoordinate(i, m, 0.0), vekVector(0.0, 0.0, 1.0)));
                        item.SetMeasuredPoint(vekMeasuredPoint(vekCoordinate(i, m, 0.5), vekCoordinate(i, m, 1.5), 1.0));
                        measurement->GetAtNominal().AddClone(item);
                    }
                    measurement->GetAtNominal().CalculateErrors(vekCoordinateSystem());
                }
        }
        Assert(NextCheckId(), Cmp().ReportTo(folder.GetString()), "The diagnostic file should be written");
        const char* message = Cmp().GetUserMessage();
        const vekString text(message == nullptr ? "" : message);
        const vekString prefix = "Diagnostic file exported to: " + folder + "/NoName/";
        Assert(NextCheckId(), text.Find(prefix.GetString()) == 0 && text.Find("/StateData.cdf") > 0,
               (vekString("Exported where expected: ") + text).GetString());
        // 29 is the length of "Diagnostic file exported to: "; what follows is the path. The test
        // of the length keeps the pointer inside a shorter message.
        const vekString written = text.Length() > 29 ? vekString(text.GetString() + 29) : vekString();
        Assert(NextCheckId(), FileExists(written.GetString()), "The exported file exists");
        Assert(NextCheckId(), Cmp().GetData().GetMasterData().GetMeasurements().GetCount() == (pass == 0 ? 0 : 10),
               "The export leaves the data as it was");
        // Takes the remaining messages away, so that the first one read in the next pass belongs
        // to that pass.
        while (Cmp().GetUserMessage() != nullptr)
        {
        }
    }
    // The file written from a copy taken at once is byte for byte the file of the data
    // itself, also when the data changed after the copy was taken (the copy may be written on
    // another thread while the comparator goes on).
    {
        vekCoordinateSystem fitted;
        // A quarter turn about Z with a shift, so that a copy which left the fit out would give
        // another file.
        fitted.SetFromAxes(vekCoordinate(1.0, 2.0, 3.0), vekVector(0.0, 1.0, 0.0), vekVector(-1.0, 0.0, 0.0),
                           vekVector(0.0, 0.0, 1.0));
        Cmp().GetData().GetMasterData().SetCoordinateSystem(fitted);
        // The copy is taken while the data is still as the direct file will show it; the order of
        // this step, the direct writing and the changes below is what the check rests on.
        const std::unique_ptr<vekCMPStateSnapshot> snapshot = Cmp().TakeStateSnapshot((folder + "/Copied").GetString());
        const vekString directFolder = folder + "/Direct";
        MakeDir(directFolder.GetString());
        vekCMPStateDataReporter direct("cdf");
        direct.SetFolder(directFolder);
        const bool directWritten = !direct.WriteAll(Cmp().GetData()).IsError();
        // Changed after the direct file was written and before the copy is: a copy that still
        // looked at the live data would write an extra measurement and the unit system.
        Cmp().GetData().GetMasterData().GetMeasurements().AddNew();
        Cmp().GetData().GetMasterData().SetCoordinateSystem(vekCoordinateSystem());
        const bool copyWritten = !snapshot->Write().IsError();
        const std::string fromData = ReadWhole(direct.GetOutputFileName().GetString());
        const std::string fromCopy = ReadWhole(snapshot->GetOutputFileName().GetString());
        // The test for an empty text is needed because two files that could not be read would both
        // be empty and so compare as equal.
        Assert(NextCheckId(), directWritten && copyWritten && !fromData.empty(),
               "The state file should be written from the data and from its copy");
        Assert(NextCheckId(), fromCopy == fromData,
               (vekString("The copy's state file should equal the data's byte for byte: ") +
                vekString(int(fromCopy.size())) + " bytes against " + vekString(int(fromData.size())))
                   .GetString());
    }
    // Puts back the folder noted at the start of the case.
    vekDataReporter::SetReportFolder(keptReportFolder.GetString());
    Cmp().GetData().Clear();
}

// The copy taken in its steps (its size noted, its memory made, then the values taken) writes
// the state file the data itself writes, byte for byte, whatever changed in the data between
// the first step and the last: the data of a master run, two measure runs, a calibration and
// the master's alignment, items of every kind, and after each change of a table.
void vekComparatorUTestBase::TestSnapshotInSteps()
{
    ResetComparator();
    SendYQCompare(1, "Action(Start), State(Master), Name(SnapshotSteps)");
    PtMeasBlock(2, "X(1), Y(2), Z(3), IJK(0,0,1)", "# X(1), Y(2), Z(4), IJK(0,0,1), ER(1)");
    SendMeasuringCommand(3, "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)", vekCMPAnswer::Captured);
    SendResponse(3, "&");
    for (int i = 0; i <= 10; ++i)
        SendResponse(3, Text("# %d.0,0.0,2.0,0.0,0.0,1.0,1.0", i));
    SendResponse(3, "%");
    SendYQCompare(4, "Action(End)");
    // Two measure runs with scans at different heights, 2.01 and 1.98 against the master's 2.0, so
    // the component data has been through a replacement and is not just freshly made.
    for (const char* scanLine : {"# %d.0,0.0,2.01,0.0,0.0,1.0,1.0", "# %d.0,0.0,1.98,0.0,0.0,1.0,1.0"})
    {
        SendYQCompare(1, "Action(Start), State(Measure)");
        PtMeasBlock(2, "X(1), Y(2), Z(3), IJK(0,0,1)", "# X(1), Y(2), Z(4.02), IJK(0,0,1), ER(1)");
        SendMeasuringCommand(3, "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)", vekCMPAnswer::Captured);
        SendResponse(3, "&");
        for (int i = 0; i <= 10; ++i)
            SendResponse(3, Text(scanLine, i));
        SendResponse(3, "%");
        SendYQCompare(4, "Action(End)");
    }
    vekComparatorData& data = Cmp().GetData();
    // The gauge keeps its last measure run apart from the component data.
    if (data.GetComponentData().GetMeasurements().GetCount() == 0)
        data.GetComponentData().GetMeasurements().SetFrom(GetComponentMeasurements());
    // The result is used to leave the case: the steps and changes below read measurement 1 of both
    // sets, which must exist.
    if (!Assert(NextCheckId(),
                data.GetMasterData().GetMeasurements().GetCount() == 2 &&
                    data.GetComponentData().GetMeasurements().GetCount() == 2,
                (vekString("The master and the last measure run should each hold a point and a scan: ") +
                 vekString(data.GetMasterData().GetMeasurements().GetCount()) + " and " +
                 vekString(data.GetComponentData().GetMeasurements().GetCount()) + " measurements")
                    .GetString()))
        return;

    // The calibration: the component's measurements moved a little, with their errors.
    data.GetCalibrateData().CopyFrom(data.GetComponentData());
    for (int m = 0; m < data.GetCalibrateData().GetMeasurements().GetCount(); ++m)
    {
        vekMeasuredDataCO& items = data.GetCalibrateData().GetMeasurements().GetAt(m)->GetAtNominal();
        // Items that are no single point give null here and are left as they are.
        for (int i = 0; i < items.GetCount(); ++i)
            if (vekMeasSinglePt* item = items.GetAt(i)->AsSinglePoint())
                item->GetMeasuredPoint().GetTouchPoint().SetZ(item->GetMeasuredPoint().GetTouchPointConst().GetZ() +
                                                              0.003 * (i + 1));
        // Moving the points does not bring the stored errors up to date, so they are calculated
        // again.
        items.CalculateErrors(vekCoordinateSystem());
    }
    // The master's alignment: its location and its fitted system.
    vekCoordinateSystem fitted;
    fitted.SetFromAxes(vekCoordinate(1.0, 2.0, 3.0), vekVector(0.0, 1.0, 0.0), vekVector(-1.0, 0.0, 0.0),
                       vekVector(0.0, 0.0, 1.0));
    data.GetMasterData().SetCoordinateSystem(fitted);
    vekCoordinateSystem location;
    location.SetFromAxes(vekCoordinate(0.5, 0.0, -1.0), vekVector(1.0, 0.0, 0.0), vekVector(0.0, 1.0, 0.0),
                         vekVector(0.0, 0.0, 1.0));
    data.GetMasterData().SetLocation(location);
    // Items of every kind: those copied in place, one cloned (a circle) and one that cannot be
    // copied at all (the abstract single point), with comments, a tag, an invalid item, a
    // nominal vector not yet normalised and a measured point with a head angle.
    const vekMeasuredPoint measured(vekCoordinate(5.0, 6.0, 7.5), vekVector(0.0, 0.0, 1.0), 1.0, vekHeadAngle(), 0.0,
                                    3);
    {
        vekMeasurement* mixed = data.GetComponentData().GetMeasurements().AddNew();
        vekMeasuredDataCO& items = mixed->GetAtNominal();
        // The nominal vector has length 2, so the file shows whether the copy keeps it just as the
        // data holds it.
        vekMeasSurfPt800 surface(measured, vekVPoint(vekCoordinate(5.0, 6.0, 7.0), vekVector(0.0, 0.0, 2.0)));
        vekStringArray comments;
        // The blanks at both ends are on purpose: they must come out of the copy as they do out of
        // the data.
        comments.Add(" a comment ");
        surface.SetComments(comments);
        surface.SetTag(vekDataTag("Surface"));
        items.AddClone(surface);
        vekMeasPt830 point(measured, vekVPoint(vekCoordinate(5.0, 6.1, 7.0), vekVector(0.0, 0.0, 1.0)));
        items.AddClone(point);
        vekMeasLine840 line(measured, vekVPoint(vekCoordinate(5.0, 6.2, 7.0), vekVector(0.0, 1.0, 0.0)));
        line.SetValid(false);
        items.AddClone(line);
        // Built from a nominal alone, without a measured point, unlike the item of the same kind
        // added last.
        items.AddClone(vekCMPMeasData(vekVPoint(vekCoordinate(5.0, 6.3, 7.0), vekVector(0.0, 0.0, 1.0))));
        items.AddClone(vekMeasCircle850());
        // This kind cannot be cloned, so AddClone is no way in; the collection is given the object
        // itself.
        items.Append(new vekMeasSinglePt(measured, vekVPoint(vekCoordinate(5.0, 6.4, 7.0), vekVector(0.0, 0.0, 1.0))));
        items.AddClone(vekCMPMeasData(measured, vekVPoint(vekCoordinate(5.0, 6.5, 7.0), vekVector(1.0, 1.0, 0.0))));
        items.CalculateErrors(vekCoordinateSystem());
        mixed->GetMeasured().AddCopy(measured);
        mixed->GetNominals().Add(vekVPoint(vekCoordinate(5.0, 6.0, 7.0), vekVector(0.0, 0.0, 1.0)));
    }

    // What may change between the size noted and the values taken, one after the other.
    vekMeasurementCO& master = data.GetMasterData().GetMeasurements();
    vekMeasurementCO& component = data.GetComponentData().GetMeasurements();
    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each starts from the data the one before left. Their order matters,
    // since removing measurement 0 moves the master's scan from index 1 to 0, and clearing has to
    // come last because the others need measurements to work on.
    const Change changes[] = {
        {"nothing", [] {}},
        {"a point appended to the master's scan",
         [&]
         {
             // All four lists grow by one, so the data is larger than the size that was noted for
             // the copy.
             vekMeasurement& scan = *master.GetAt(1);
             scan.GetAtNominal().AddClone(*scan.GetAtNominal().GetAt(3));
             scan.GetMeasured().AddCopy(*scan.GetMeasured().GetAt(3));
             scan.GetNominals().Add(scan.GetNominals().Get(3));
             scan.GetAtNominal().GetErrors().AddError(*scan.GetAtNominal().GetErrorsConst().GetAt(3));
         }},
        {"points taken from a measured scan",
         [&]
         {
             // The four lists end at different lengths, 5, 4, 6 and 3, so a copy that used one
             // length for all of them would write another file.
             vekMeasurement& scan = *component.GetAt(1);
             scan.GetAtNominal().Shrink(5);
             scan.GetAtNominal().GetErrors().Shrink(4);
             scan.GetMeasured().Shrink(6);
             scan.GetNominals().Shrink(3);
         }},
        {"items of other kinds in the places of items",
         [&]
         {
             // The last component measurement is the mixed one built above: its surface point is
             // replaced by another single point, and its second item by a circle.
             vekMeasuredDataCO& items = component.GetAt(component.GetCount() - 1)->GetAtNominal();
             items.Replace(
                 0, new vekMeasPt830(measured, vekVPoint(vekCoordinate(5.0, 6.0, 7.0), vekVector(0.0, 0.0, 1.0))));
             items.Replace(1, new vekMeasCircle850());
         }},
        {"an item that cannot be copied in the place of one",
         [&] { master.GetAt(1)->GetAtNominal().Replace(2, new vekMeasSinglePt()); }},
        {"a measurement added",
         [&] { data.GetCalibrateData().GetMeasurements().AddNew()->GetAtNominal().AddClone(vekMeasSurfPt800()); }},
        {"a measurement removed", [&] { master.RemoveAt(0); }},
        {"values changed in place", [&] { component.GetAt(0)->GetAtNominal().TransformToCsy(fitted); }},
        {"everything cleared", [&] { data.Clear(); }},
    };
    const vekString folder = m_masters / "SnapshotSteps";
    const vekString directFolder = folder + "/Direct";
    MakeDir(folder.GetString());
    MakeDir(directFolder.GetString());
    const vekString keptReportFolder = vekDataReporter::GetReportFolder();
    for (const Change& change : changes)
    {
        // A new snapshot for each change, so that memory made in one round cannot help the next.
        vekCMPStateSnapshot snapshot;
        // The order under test: note the sizes, make the memory, let the data change, then take
        // the values. The sizes may be out of date by the last step, which therefore has to cope
        // with more, fewer or other items.
        snapshot.Measure(data);
        snapshot.Prepare();
        change.apply();
        Cmp().TakeStateSnapshot((folder + "/Copied").GetString(), snapshot);
        vekCMPStateDataReporter direct("cdf");
        direct.SetFolder(directFolder);
        // Written after the change as well: the values are taken only after it, so both files must
        // show the changed data.
        const bool directWritten = !direct.WriteAll(data).IsError();
        const bool copyWritten = !snapshot.Write().IsError();
        const std::string fromData = ReadWhole(direct.GetOutputFileName().GetString());
        const std::string fromCopy = ReadWhole(snapshot.GetOutputFileName().GetString());
        Assert(NextCheckId(), directWritten && copyWritten && !fromData.empty(),
               (vekString("The state file should be written from the data and from its copy; changed: ") + change.what)
                   .GetString());
        // The message gives both file sizes, which tells a missing or extra piece from a value
        // that differs.
        Assert(NextCheckId(), fromCopy == fromData,
               (vekString("The copy's state file should equal the data's byte for byte; changed: ") + change.what +
                ": " + vekString(int(fromCopy.size())) + " bytes against " + vekString(int(fromData.size())))
                   .GetString());
    }
    vekDataReporter::SetReportFolder(keptReportFolder.GetString());
    data.Clear();
}

// A master folder that does not exist (and could not be made): a master run is refused at its
// start with a message naming the folder, not at its end with its measurements lost.
void vekComparatorUTestBase::TestMissingMasterFolder()
{
    // A plain file under this name means that the folder "NoFolder/Masters" cannot be created,
    // whoever tries.
    Assert(NextCheckId(), m_masters.WriteFile("NoFolder", ""), "A file standing where the folder would be was not written");
    const vekString folder = m_masters / "NoFolder/Masters";
    Cmp().SetDefaultPath(folder);
    ResetComparator();
    // Refused before a single point is measured, which is the purpose of checking the folder at
    // the start.
    Assert(NextCheckId(), Command(1, "YQCompare(State(Master), Action(Start), Name(Part))") == vekCMPAnswer::Error,
           "A master run into a folder that does not exist is refused at its start");
    const char* reply = Cmp().GetResponse(1);
    AssertText(NextCheckId(), reply == nullptr ? "" : reply,
               "! Error(3, 2014, \"Master file cannot be written: " + folder +
                   "/Part.mst, its folder does not exist: " + folder + "\", \"Machine in Error State\")",
               "The refusal names the folder");
    // Later use of the comparator needs a folder that exists, so the scratch folder is set again
    // before the reset.
    Cmp().SetDefaultPath(m_masters.GetPath());
    ResetComparator();
}
