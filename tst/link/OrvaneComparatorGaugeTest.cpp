// orvane as a comparator gauge: the program runs as a process (machine type Gage, then IPP)
// with the comparator plug-in qoIPPCompare loaded through PlugIn1, in front of the I++ server
// simulator, and a client on TCP runs what an operator runs: a master is learnt (a point and
// a scan), a calibration loaded, then the part, moved by a known offset, is measured and
// compared. The configuration file is written in lower case and found by both the program
// and the plug-in. The master file validates against its schema and reads back, and the
// compared answers report the offset back. Every master file the gauge writes validates
// against its schema. A master named outside the master folder is refused, also where a link
// planted in the folder leads out, and the configured master folder, missing at the start, is
// made private to the user. The plug-in's
// translation of the comparator's results is checked as a table. The compared points of the
// run make the report a person opens: published as HTML through the shipped stylesheet and
// style sheet, each point's error and verdict stand in its row.
//
// Failures keep the comparator in step: a failed command keeps its place in the run (the
// commands after it are compared with their own master measurements, in the plain and in
// the gauge cycle), a command measured in another order than the master is refused, a
// master with a failed command is not saved; a command the server aborts with an event, and
// a run whose client has gone, end in the plug-in too; a scan failed midway sends the
// client its error and completion only. A part's scan whose master scan stopped short of a
// nominal is refused naming that master point, never answered a point short. A Reset behind a
// command that fits no place of the run waits for it: the command is answered its refusal.

#include "../comms/vekCommsTestKit.h"
#include "../comparator/vekReportCells.h"
#include "../link/OrvaneLinkTestKit.h"
#include "../vekOrvaneProgram.h"
#include "vekComparatorPlugIn.h"
#include "vekCoordinateSystem.h"
#include "vekDataTag.h"
#include "vekErrorHandler.h"
#include "vekFileUtils.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredTolerance.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "vekXMLDataReporter.h"
#include "vekXMLDoc.h"
#include "vekXMLErrorRep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace vekOrvaneProgram;
using OrvaneLinkTestKit::DataLines;
using OrvaneLinkTestKit::RawClient;
using OrvaneLinkTestKit::Visible;

// How far the part lies from where the master was learnt (along the surface normal, Z, and
// across it, X and Y): every error of the compared part is the Z part of it, and every
// compared point lies moved by all three.
constexpr double OFFSET_X = 0.125;
constexpr double OFFSET_Y = 0.0625;
constexpr double OFFSET_Z = 0.25;
// The report's tolerance on each point: the part's offset lies beyond it.
constexpr double TOLERANCE = 0.1;
// The errors the server answers in the server-error run, as the client must see them.
constexpr const char* SERVER_ERROR_POINT = "Error(3, 1003, \"No touch\", \"Machine in Error State\")";
constexpr const char* SERVER_ERROR_SCAN = "Error(2, 1004, \"Scan stopped\", \"Machine in Error State\")";
constexpr const char* EMERGENCY_STOP = "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")";
// Where the part lies while the first master point is learnt in the shift run (the second
// is learnt where the part belongs), so only the first master point has an error.
constexpr double MASTER_OFFSET_Z = 0.5;
// Where it lies while it is measured: along the second point's normal.
constexpr double PART_OFFSET_X = 0.3;
// Where it lies while the gauge's master is learnt: along the measured point's normal.
constexpr double GAUGE_MASTER_OFFSET_X = 0.5;

// The lines of one tag, from its first reply to its "%" (or to the end of what came).
std::vector<std::string> TagLines(const std::string& received, const std::string& tag)
{
    std::vector<std::string> lines;
    std::istringstream in(received);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, tag.size() + 1, tag + " ") == 0)
            lines.push_back(line.substr(tag.size() + 1));
    }
    return lines;
}

// The value of a field "Name(value)" of a data line; NaN when it has none.
double Field(const std::string& line, const std::string& name)
{
    const size_t at = line.find(name + "(");
    return at == std::string::npos ? std::nan("") : std::atof(line.c_str() + at + name.size() + 1);
}

// A measured point as a client reads it.
struct Point
{
    double x, y, z, er;
};

// The points of data lines: named fields ("X(1), Y(2), ...") of a point measurement, or
// bare values (X, Y, Z, I, J, K, ER a point) of a scan.
std::vector<Point> Points(const std::vector<std::string>& lines)
{
    std::vector<Point> points;
    for (const std::string& line : lines)
    {
        if (line.find("X(") != std::string::npos)
        {
            points.push_back({Field(line, "X"), Field(line, "Y"), Field(line, "Z"), Field(line, "ER")});
            continue;
        }
        std::vector<double> values;
        std::istringstream in(line);
        for (std::string value; std::getline(in, value, ',');)
            values.push_back(std::atof(value.c_str()));
        for (size_t at = 0; at + 7 <= values.size(); at += 7)
            points.push_back({values[at], values[at + 1], values[at + 2], values[at + 6]});
    }
    return points;
}

} // namespace

class OrvaneComparatorGaugeTest : public vekUTest
{
public:
    bool Run() override
    {
        vekErrorHandler xmlMessages;
        vekXMLErrorRep::SetReporter(&xmlMessages);
        CheckTranslation();
        RunGauge("Gage", 1, &OrvaneComparatorGaugeTest::Session);
        RunGauge("IPP", 100, &OrvaneComparatorGaugeTest::Session);
        // The server fails the second point (severity 3) and the first scan (severity 2,
        // after its data) of a master run.
        RunGauge("IPP", 300, &OrvaneComparatorGaugeTest::ServerErrorSession,
                 {"-errornth", "PtMeas", "2", SERVER_ERROR_POINT, "-errornth", "ScanOnLine", "1", SERVER_ERROR_SCAN});
        // The first point of the measure run fails.
        RunGauge("IPP", 400, &OrvaneComparatorGaugeTest::ShiftSession, {"-errornth", "PtMeas", "3", SERVER_ERROR_POINT});
        // The measured point of the second part fails.
        RunGauge("Gage", 500, &OrvaneComparatorGaugeTest::GaugeShiftSession,
                 {"-errornth", "PtMeas", "6", SERVER_ERROR_POINT});
        // The alignment point of the second part fails.
        RunGauge("Gage", 550, &OrvaneComparatorGaugeTest::GaugeAlignmentFailSession,
                 {"-errornth", "PtMeas", "5", SERVER_ERROR_POINT});
        // The second point is aborted by the server's emergency stop; a scan fails midway.
        RunGauge("IPP", 600, &OrvaneComparatorGaugeTest::AbortSession,
                 {"-abortnth", "PtMeas", "2", EMERGENCY_STOP, "-errorafter", "ScanOnLine", "100", SERVER_ERROR_SCAN});
        // The gauge cycle kept in step: the measured point of part 2 fails and is measured
        // again under a new tag; that of part 5 is aborted by an emergency stop and measured
        // again under its tag.
        RunGauge("Gage", 700, &OrvaneComparatorGaugeTest::GaugeCycleSession,
                 {"-errornth", "PtMeas", "8", SERVER_ERROR_POINT, "-abortnth", "PtMeas", "19", EMERGENCY_STOP});
        RunGauge("IPP", 800, &OrvaneComparatorGaugeTest::EndBehindSession);
        RunGauge("IPP", 900, &OrvaneComparatorGaugeTest::NoMasterSession);
        RunGauge("Gage", 950, &OrvaneComparatorGaugeTest::NoMasterSession);
        RunGauge("IPP", 1000, &OrvaneComparatorGaugeTest::RefusedLoadSession);
        RunGauge("Gage", 1100, &OrvaneComparatorGaugeTest::RefusedLoadSession);
        RunGauge("IPP", 1200, &OrvaneComparatorGaugeTest::ShortMasterScanSession);
        RunGauge("Gage", 1300, &OrvaneComparatorGaugeTest::ShortMasterScanSession);
        // The server answers slowly: a request sent behind a command meets it at the server.
        RunGauge("IPP", 1400, &OrvaneComparatorGaugeTest::RefusedBehindResetSession, {"-delay", "100"});
        RunGauge("Gage", 1500, &OrvaneComparatorGaugeTest::RefusedBehindResetSession, {"-delay", "100"});
        vekXMLErrorRep::RemoveReporter(&xmlMessages);
        return HasPassed();
    }

private:
    RawClient* m_client = nullptr;
    int m_port = 0;
    // The machine type of the run in hand.
    std::string m_type;

    // The comparator's answers in the plug-in contract's codes; a value outside the answers
    // (-1, 6) lets the line pass.
    void CheckTranslation()
    {
        struct Row
        {
            vekCMPAnswer result;
            int command;
            int response;
        };
        const Row rows[] = {{static_cast<vekCMPAnswer>(-1), 0, 0}, {vekCMPAnswer::NotMine, 0, 0},
                            {vekCMPAnswer::Followed, 0, 2},        {vekCMPAnswer::Answered, 2, 3},
                            {vekCMPAnswer::Error, 2, 3},           {vekCMPAnswer::Captured, 3, 4},
                            {vekCMPAnswer::Compared, 0, 3},        {static_cast<vekCMPAnswer>(6), 0, 0}};
        for (const Row& row : rows)
        {
            char message[120];
            std::snprintf(message, sizeof message,
                          "comparator answer %d: command %d and response %d expected, got %d and %d",
                          vekCMPAnswerNumber(row.result), row.command, row.response,
                          vekComparatorPlugIn::TranslateCommandResult(row.result),
                          vekComparatorPlugIn::TranslateResponseResult(row.result));
            Assert(200, vekComparatorPlugIn::TranslateCommandResult(row.result) == row.command &&
                            vekComparatorPlugIn::TranslateResponseResult(row.result) == row.response,
                   message);
        }
    }
    int m_check = 0;

    // Sends the tagged line and waits for its "%" (or an error line); answers the tag's lines.
    std::vector<std::string> Exchange(int tag, const std::string& command)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%05d", tag);
        const std::string tagText(text);
        m_client->Send(tagText + " " + command + "\r\n");
        const uint64_t end = Ticks() + 30000;
        while (Ticks() < end && !m_client->IsClosed())
        {
            const std::vector<std::string> lines = TagLines(m_client->Poll(), tagText);
            if (!lines.empty() && (lines.back() == "%" || lines.back()[0] == '!'))
                return lines;
            Sleep(5);
        }
        return TagLines(m_client->Poll(), tagText);
    }


    // Sends the tagged line and waits for its "%" even after an error line.
    std::vector<std::string> ExchangeToCompletion(int tag, const std::string& command)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%05d", tag);
        const std::string tagText(text);
        m_client->Send(tagText + " " + command + "\r\n");
        const uint64_t end = Ticks() + 30000;
        while (Ticks() < end && !m_client->IsClosed())
        {
            const std::vector<std::string> lines = TagLines(m_client->Poll(), tagText);
            if (!lines.empty() && lines.back() == "%")
                return lines;
            Sleep(5);
        }
        return TagLines(m_client->Poll(), tagText);
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& line : lines)
            all += line + " | ";
        return all;
    }

    // Each server line of a failed command reaches the client once, and every line the
    // client receives has a tag: "&", the server's error, "%", nothing else.
    void ServerErrorSession(const std::string&)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "OnScanReport(X(), Y(), Z(), IJK(), ER())"), "scan report format");
        Answered(Exchange(4, "YQCompare(State(Master), Action(Start), Name(Failing))"), "master start");
        Answered(Exchange(5, "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))"), "the first point");
        struct Row
        {
            int tag;
            const char* command;
            const char* error;
        };
        const Row rows[] = {{6, "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))", SERVER_ERROR_POINT},
                            {7, "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)", SERVER_ERROR_SCAN}};
        for (const Row& row : rows)
        {
            const std::vector<std::string> lines = ExchangeToCompletion(row.tag, row.command);
            const std::vector<std::string> expected = {"&", std::string("! ") + row.error, "%"};
            Assert(m_check++, lines == expected,
                   (std::string(row.command) + ": expected " + Joined(expected) + "got " + Joined(lines)).c_str());
        }
        // The failed commands' places stay empty: the master is not saved, the first named.
        CheckRefused(Exchange(8, "YQCompare(Action(End))"),
                     "2019, \"Master not saved, command 00006 (measurement 2 of 3) has no measured data",
                     "the master with failed commands");
        Answered(Exchange(9, "YQCompare(State(Master), Action(Start), Name(Sound))"), "master start");
        Answered(Exchange(10, "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))"), "the sound master's point");
        Answered(Exchange(11, "YQCompare(Action(End))"), "master end");
        // Every line has a tag (or is an event), none is blank.
        std::istringstream in(m_client->Poll());
        int number = 0;
        for (std::string line; std::getline(in, line); ++number)
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const bool tagged = line.size() >= 6 && line[5] == ' ' &&
                                std::all_of(line.begin() + 1, line.begin() + 5, [](char c) { return c >= '0' && c <= '9'; }) &&
                                ((line[0] >= '0' && line[0] <= '9') || line[0] == 'E');
            Assert(m_check, tagged, ("received line " + std::to_string(number) + " has no tag: \"" + line + "\"").c_str());
        }
        ++m_check;
    }

    static std::string TagText(int tag)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%05d", tag);
        return text;
    }

    // The point a client reads in a data line; NaN fields when there is none.
    static Point OnePoint(const std::vector<std::string>& lines)
    {
        const std::vector<Point> points = Points(DataLines(lines));
        return points.size() == 1 ? points[0] : Point{std::nan(""), std::nan(""), std::nan(""), std::nan("")};
    }

    void CheckPoint(const char* what, const Point& point, double x, double y, double z)
    {
        char message[240];
        std::snprintf(message, sizeof message, "%s: expected X %.5f Y %.5f Z %.5f, got X %.5f Y %.5f Z %.5f", what, x, y,
                      z, point.x, point.y, point.z);
        Assert(m_check++, std::fabs(point.x - x) < 1e-4 && std::fabs(point.y - y) < 1e-4 && std::fabs(point.z - z) < 1e-4,
               message);
    }

    void CheckRefused(const std::vector<std::string>& lines, const std::string& error, const char* what)
    {
        const std::string expected = "! Error(3, " + error + "\", \"Machine in Error State\")";
        Assert(m_check++, std::count(lines.begin(), lines.end(), expected) == 1 && DataLines(lines).empty(),
               (std::string(what) + ": expected " + expected + " and no data, got " + Joined(lines)).c_str());
    }

    void SetOffset(int tag, double x, double y, double z)
    {
        char offset[80];
        std::snprintf(offset, sizeof offset, "SimPartOffset(%.6f, %.6f, %.6f)", x, y, z);
        Answered(Exchange(tag, offset), "the simulator moves the part");
    }

    // A master of two points, a measure run whose first point fails: the second is corrected
    // with the second master point's error (none along its normal), not the first's. Then a
    // run in the other order: the second point is refused and takes no place, so the first
    // point after it is compared with the first master point. A master run whose point fails is not saved, naming the command.
    void ShiftSession(const std::string&)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "YQCompare(State(Master), Action(Start), Name(Shift))"), "master start");
        const char* first = "PtMeas(X(0), Y(0), Z(10), IJK(0,0,1))";
        const char* second = "PtMeas(X(10), Y(0), Z(0), IJK(1,0,0))";
        SetOffset(4, 0.0, 0.0, MASTER_OFFSET_Z);
        const Point learnt = OnePoint(Exchange(5, first));
        SetOffset(6, 0.0, 0.0, 0.0);
        Answered(Exchange(7, second), "second master point");
        Answered(Exchange(17, "YQCompare(Action(End))"), "master end");

        SetOffset(8, PART_OFFSET_X, 0.0, 0.0);
        Answered(Exchange(9, "YQCompare(State(Measure), Action(Start))"), "measure start");
        const std::vector<std::string> failed = ExchangeToCompletion(10, first);
        const std::vector<std::string> expected = {"&", std::string("! ") + SERVER_ERROR_POINT, "%"};
        Assert(m_check++, failed == expected, ("the failed point: expected " + Joined(expected) + "got " + Joined(failed)).c_str());
        const Point compared = OnePoint(Exchange(11, second));
        CheckPoint("the point after the failed one", compared, 10.0 + learnt.er + PART_OFFSET_X, 0.0, 0.0);
        Answered(Exchange(12, "YQCompare(Action(End))"), "measure end");

        Answered(Exchange(13, "YQCompare(State(Measure), Action(Start))"), "measure start in the other order");
        CheckRefused(Exchange(14, second), "2019, \"Nominal definition differs from Master", "the second point first");
        // The refused point took no place: the first point is still the first of the run.
        CheckPoint("the first point after the refused one", OnePoint(Exchange(15, first)), PART_OFFSET_X, 0.0,
                   10.0 + learnt.er - MASTER_OFFSET_Z);
        Answered(Exchange(16, "YQCompare(Action(End))"), "measure end");
    }

    // The gauge's master: an alignment point and a measured point (learnt with the part off
    // along the point's normal), then a measure run of parts moved along it.
    static constexpr const char* GAUGE_ALIGN = "PtMeas(X(50), Y(50), Z(0), IJK(0,0,1))";
    static constexpr const char* GAUGE_MEASURE = "PtMeas(X(10), Y(0), Z(0), IJK(1,0,0))";

    void GaugeMaster()
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "YQCompare(State(Master), Action(Align))"), "master alignment");
        Answered(Exchange(4, GAUGE_ALIGN), "master alignment point");
        Answered(Exchange(5, "YQCompare(Action(End))"), "master alignment end");
        SetOffset(6, GAUGE_MASTER_OFFSET_X, 0.0, 0.0);
        Answered(Exchange(7, "YQCompare(State(Master), Action(Start), Name(Gauge))"), "master start");
        Answered(Exchange(8, GAUGE_MEASURE), "master point");
        Answered(Exchange(9, "YQCompare(Action(End))"), "master end");
        SetOffset(10, PART_OFFSET_X, 0.0, 0.0);
        Answered(Exchange(11, "YQCompare(State(Measure), Action(Start))"), "measure start");
    }

    // A part as the gauge should answer it: the alignment point as the server measured it, the
    // part's point corrected by the master's error along its normal.
    void CheckPart(int part, int tag)
    {
        const std::string name = "part " + std::to_string(part);
        const Point aligned = OnePoint(Exchange(tag, GAUGE_ALIGN));
        CheckPoint((name + " alignment point, as measured").c_str(), aligned, 50.0 + PART_OFFSET_X, 50.0, aligned.er);
        const Point compared = OnePoint(Exchange(tag + 1, GAUGE_MEASURE));
        CheckPoint((name + " point, compared").c_str(), compared,
                   10.0 + compared.er + PART_OFFSET_X - GAUGE_MASTER_OFFSET_X, 0.0, 0.0);
    }

    // Gauge: a master of an alignment point (its direction not a unit vector) and two
    // measured points, learnt with the part off along both; parts measured one command at a
    // time, with a failed point measured again under a new tag, all in one write, after a
    // point the master lacks, and with an emergency stop whose point is measured again under
    // its tag. Every part's points are corrected with their own master points (moved by the
    // master point's whole deviation, across its normal too).
    static constexpr const char* CYCLE_ALIGN = "PtMeas(X(50), Y(50), Z(0), IJK(0,0,2))";
    static constexpr const char* CYCLE_MP = "PtMeas(X(10), Y(0), Z(0), IJK(1,0,0))";
    static constexpr const char* CYCLE_MQ = "PtMeas(X(0), Y(10), Z(0), IJK(0,1,0))";
    static constexpr double CYCLE_MASTER_Y = 0.25;

    void CheckCyclePoint(const std::string& what, char which, const std::vector<std::string>& lines)
    {
        const Point point = OnePoint(lines);
        if (which == 'A')
            CheckPoint((what + " alignment point, as measured").c_str(), point, 50.0 + PART_OFFSET_X, 50.0, point.er);
        else if (which == 'P')
            CheckPoint((what + " MP, compared").c_str(), point, 10.0 + point.er + PART_OFFSET_X - GAUGE_MASTER_OFFSET_X,
                       -CYCLE_MASTER_Y, 0.0);
        else
            CheckPoint((what + " MQ, compared").c_str(), point, PART_OFFSET_X - GAUGE_MASTER_OFFSET_X,
                       10.0 + point.er - CYCLE_MASTER_Y, 0.0);
    }

    void CyclePart(const std::string& what, int tag)
    {
        CheckCyclePoint(what, 'A', Exchange(tag, CYCLE_ALIGN));
        CheckCyclePoint(what, 'P', Exchange(tag + 1, CYCLE_MP));
        CheckCyclePoint(what, 'Q', Exchange(tag + 2, CYCLE_MQ));
    }

    void GaugeCycleSession(const std::string&)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "YQCompare(State(Master), Action(Align))"), "master alignment");
        Answered(Exchange(4, CYCLE_ALIGN), "master alignment point");
        Answered(Exchange(5, "YQCompare(Action(End))"), "master alignment end");
        SetOffset(6, GAUGE_MASTER_OFFSET_X, CYCLE_MASTER_Y, 0.0);
        Answered(Exchange(7, "YQCompare(State(Master), Action(Start), Name(Cycle))"), "master start");
        Answered(Exchange(8, CYCLE_MP), "master MP");
        Answered(Exchange(9, CYCLE_MQ), "master MQ");
        Answered(Exchange(10, "YQCompare(Action(End))"), "master end");
        SetOffset(11, PART_OFFSET_X, 0.0, 0.0);
        Answered(Exchange(12, "YQCompare(State(Measure), Action(Start))"), "measure start");
        CyclePart("part 1", 20);
        // Part 2: MP fails at the server and is measured again under a new tag.
        CheckCyclePoint("part 2", 'A', Exchange(30, CYCLE_ALIGN));
        const std::vector<std::string> failed = ExchangeToCompletion(31, CYCLE_MP);
        const std::vector<std::string> expected = {"&", std::string("! ") + SERVER_ERROR_POINT, "%"};
        Assert(m_check++, failed == expected, ("part 2's failed MP: expected " + Joined(expected) + "got " + Joined(failed)).c_str());
        CheckCyclePoint("part 2 retry", 'P', Exchange(32, CYCLE_MP));
        CheckCyclePoint("part 2", 'Q', Exchange(33, CYCLE_MQ));
        // Part 3: its three commands in one write.
        m_client->Send("00040 " + std::string(CYCLE_ALIGN) + "\r\n00041 " + CYCLE_MP + "\r\n00042 " + CYCLE_MQ + "\r\n");
        const uint64_t end = Ticks() + 30000;
        while (Ticks() < end && TagLines(m_client->Poll(), "00042").empty())
            Sleep(5);
        while (Ticks() < end && TagLines(m_client->Poll(), "00042").back() != "%")
            Sleep(5);
        const std::string all = m_client->Poll();
        CheckCyclePoint("part 3 in one write", 'A', TagLines(all, "00040"));
        CheckCyclePoint("part 3 in one write", 'P', TagLines(all, "00041"));
        CheckCyclePoint("part 3 in one write", 'Q', TagLines(all, "00042"));
        // Part 4: a point the master lacks first: refused, the cycle does not move.
        CheckRefused(Exchange(50, "PtMeas(X(-30), Y(-30), Z(0), IJK(0,0,1))"),
                     "2019, \"Alignment differs from Master: alignment command 1 of 1 is measured first",
                     "a point the master lacks");
        CyclePart("part 4", 51);
        // Part 5: an emergency stop aborts MP; it is measured again under its tag.
        CheckCyclePoint("part 5", 'A', Exchange(60, CYCLE_ALIGN));
        m_client->Send("00061 " + std::string(CYCLE_MP) + "\r\n");
        const std::string stop = std::string("E0000 ! ") + EMERGENCY_STOP;
        const uint64_t stopEnd = Ticks() + 30000;
        while (Ticks() < stopEnd && m_client->Poll().find(stop) == std::string::npos)
            Sleep(5);
        CheckCyclePoint("part 5 retry after the emergency stop", 'P', Exchange(61, CYCLE_MP));
        CheckCyclePoint("part 5", 'Q', Exchange(62, CYCLE_MQ));
        CyclePart("part 6", 70);
        // Parts 7 and 8 in one write: part 8's commands come while part 7's are all taken and
        // still at the server; they are answered as sent one at a time.
        std::string write;
        for (int tag = 80; tag < 86; ++tag)
            write += "000" + std::to_string(tag) + " " +
                     (tag % 3 == 2   ? CYCLE_ALIGN
                      : tag % 3 == 0 ? CYCLE_MP
                                     : CYCLE_MQ) +
                     "\r\n";
        m_client->Send(write);
        const std::string both = WaitCompleted("00085");
        for (int tag = 80; tag < 86; ++tag)
            CheckCyclePoint(tag < 83 ? "part 7 in one write with part 8" : "part 8 in one write behind part 7",
                            "APQ"[(tag - 80) % 3], TagLines(both, "000" + std::to_string(tag)));
        // The run's End behind part 9's alignment point alone waits for it: the point is
        // reported in the client's format (without the fields the gauge asks of the server),
        // then the run ends.
        Answered(Exchange(90, "OnPtMeasReport(X(), Y(), Z())"), "a point format without IJK and ER");
        m_client->Send("00091 " + std::string(CYCLE_ALIGN) + "\r\n00092 YQCompare(Action(End))\r\n");
        const std::string ended = WaitCompleted("00092");
        const std::vector<std::string> aligned = TagLines(ended, "00091");
        const std::vector<std::string> data = DataLines(aligned);
        Assert(m_check++,
               data.size() == 1 && data[0].find("IJK(") == std::string::npos &&
                   std::fabs(Field(data[0], "X") - (50.0 + PART_OFFSET_X)) < 1e-4,
               ("part 9's alignment point before End, in the client's format: " + Joined(aligned)).c_str());
        Answered(TagLines(ended, "00092"), "the End behind part 9's alignment point");
        Assert(m_check++, ended.find("00092 %") > ended.find("00091 %"),
               ("the End is answered after the alignment point: " + Visible(ended)).c_str());
    }

    // What the client received once the tag's "%" came (30 s at most).
    std::string WaitCompleted(const std::string& tag)
    {
        const uint64_t end = Ticks() + 30000;
        for (;;)
        {
            const std::string all = m_client->Poll();
            const std::vector<std::string> lines = TagLines(all, tag);
            if ((!lines.empty() && lines.back() == "%") || Ticks() > end || m_client->IsClosed())
                return all;
            Sleep(5);
        }
    }

    // End behind an open point, in one write: the point is answered as it is in the run (the
    // master's point as measured, the part's corrected), then the End. A master whose point
    // direction is no unit vector, saved and loaded, compares that point. A master run that
    // measured nothing is refused and writes no file; so is one whose scan paired no nominal.
    void EndBehindSession(const std::string& masters)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "YQCompare(State(Master), Action(Start), Name(Behind))"), "master start");
        SetOffset(4, 0.0, 0.0, MASTER_OFFSET_Z);
        const char* point = "PtMeas(X(0), Y(0), Z(10), IJK(0,0,2))";
        m_client->Send("00005 " + std::string(point) + "\r\n00006 YQCompare(Action(End))\r\n");
        const uint64_t end = Ticks() + 30000;
        while (Ticks() < end && (TagLines(m_client->Poll(), "00006").empty() || TagLines(m_client->Poll(), "00006").back() != "%"))
            Sleep(5);
        const Point learnt = OnePoint(TagLines(m_client->Poll(), "00005"));
        CheckPoint("the master point before End", learnt, 0.0, 0.0, 10.0 + learnt.er + MASTER_OFFSET_Z);
        Answered(TagLines(m_client->Poll(), "00006"), "the End behind the master point");
        Assert(m_check++, std::filesystem::exists(masters + "/Behind.mst"), "the master with the point before End is saved");

        Answered(Exchange(7, "YQCompare(State(Reset), Action(Reset))"), "reset");
        Answered(Exchange(8, "YQCompare(State(Master), Action(Load), Name(Behind))"), "the saved master loaded");
        SetOffset(9, 0.0, 0.0, 0.0);
        Answered(Exchange(10, "YQCompare(State(Measure), Action(Start))"), "measure start");
        m_client->Send("00011 " + std::string(point) + "\r\n00012 YQCompare(Action(End))\r\n");
        const uint64_t measureEnd = Ticks() + 30000;
        while (Ticks() < measureEnd &&
               (TagLines(m_client->Poll(), "00012").empty() || TagLines(m_client->Poll(), "00012").back() != "%"))
            Sleep(5);
        CheckPoint("the part's point before End, compared after the master was loaded",
                   OnePoint(TagLines(m_client->Poll(), "00011")), 0.0, 0.0, 10.0 + learnt.er - MASTER_OFFSET_Z);
        Answered(TagLines(m_client->Poll(), "00012"), "the End behind the part's point");

        // In one write, requests behind the End that waits for its point are taken once the
        // run has ended, as sent one at a time: the master loads, a new run starts, and the
        // point behind them is compared in it.
        Answered(Exchange(30, "YQCompare(State(Measure), Action(Start))"), "measure start before the one write");
        m_client->Send("00031 " + std::string(point) + "\r\n00032 YQCompare(Action(End))\r\n" +
                       "00033 YQCompare(State(Master), Action(Load), Name(Behind))\r\n" +
                       "00034 YQCompare(State(Measure), Action(Start))\r\n00035 " + std::string(point) + "\r\n");
        const uint64_t writeEnd = Ticks() + 30000;
        while (Ticks() < writeEnd &&
               (TagLines(m_client->Poll(), "00035").empty() || TagLines(m_client->Poll(), "00035").back() != "%"))
            Sleep(5);
        for (const char* tag : {"00031", "00035"})
            CheckPoint((std::string("the point ") + tag + " of the one write, compared in its run").c_str(),
                       OnePoint(TagLines(m_client->Poll(), tag)), 0.0, 0.0, 10.0 + learnt.er - MASTER_OFFSET_Z);
        for (const char* tag : {"00032", "00033", "00034"})
            Answered(TagLines(m_client->Poll(), tag), (std::string("request ") + tag + " of the one write").c_str());
        Answered(Exchange(36, "YQCompare(Action(End))"), "the End of the run the one write started");

        // A Reset of the run behind its open point, in one write, waits for the point as an
        // End does: the point is compared in the run, then the run is reset.
        Answered(Exchange(37, "YQCompare(State(Master), Action(Load), Name(Behind))"), "the master loaded again");
        Answered(Exchange(38, "YQCompare(State(Measure), Action(Start))"), "measure start before the Reset");
        m_client->Send("00039 " + std::string(point) + "\r\n00040 YQCompare(State(Measure), Action(Reset))\r\n");
        const uint64_t resetEnd = Ticks() + 30000;
        while (Ticks() < resetEnd &&
               (TagLines(m_client->Poll(), "00040").empty() || TagLines(m_client->Poll(), "00040").back() != "%"))
            Sleep(5);
        CheckPoint("the point before a Reset of its run, compared in the run",
                   OnePoint(TagLines(m_client->Poll(), "00039")), 0.0, 0.0, 10.0 + learnt.er - MASTER_OFFSET_Z);
        Answered(TagLines(m_client->Poll(), "00040"), "the Reset behind the point");
        // So does a full Reset behind it.
        Answered(Exchange(41, "YQCompare(State(Master), Action(Load), Name(Behind))"), "the master loaded once more");
        Answered(Exchange(42, "YQCompare(State(Measure), Action(Start))"), "measure start before the full Reset");
        m_client->Send("00043 " + std::string(point) + "\r\n00044 YQCompare(State(Reset), Action(Reset))\r\n");
        const uint64_t fullResetEnd = Ticks() + 30000;
        while (Ticks() < fullResetEnd &&
               (TagLines(m_client->Poll(), "00044").empty() || TagLines(m_client->Poll(), "00044").back() != "%"))
            Sleep(5);
        CheckPoint("the point before a full Reset, compared in its run", OnePoint(TagLines(m_client->Poll(), "00043")),
                   0.0, 0.0, 10.0 + learnt.er - MASTER_OFFSET_Z);
        Answered(TagLines(m_client->Poll(), "00044"), "the full Reset behind the point");

        // A scan whose points all lie beyond its nominals pairs none: refused, in the master
        // run and after it, and never saved.
        Answered(Exchange(20, "OnScanReport(X(), Y(), Z(), IJK(), ER())"), "scan report format");
        SetOffset(21, 20.0, 0.0, 0.0);
        Answered(Exchange(22, "YQCompare(State(Master), Action(Start), Name(Beyond))"), "master start");
        const char* scan = "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)";
        CheckRefused(Exchange(23, scan), "2019, \"No measured point matches a nominal point", "a master scan beyond its nominals");
        CheckRefused(Exchange(24, "YQCompare(Action(End))"),
                     "2019, \"Master not saved, command 00023 (measurement 1 of 1) has no measured data",
                     "the master whose scan paired no nominal");
        Assert(m_check++, !std::filesystem::exists(masters + "/Beyond.mst"), "a master whose scan paired no nominal is not saved");

        Answered(Exchange(13, "YQCompare(State(Master), Action(Start), Name(Empty))"), "an empty master's start");
        CheckRefused(Exchange(14, "YQCompare(Action(End))"), "2019, \"Master not saved, nothing was measured in the master run",
                     "the End of a master run that measured nothing");
        Assert(m_check++, !std::filesystem::exists(masters + "/Empty.mst"), "a master run that measured nothing writes no file");
    }

    // A measure run needs a master: with none loaded, after a load of a missing master and
    // after one of a damaged master, its Start is refused saying so (naming the master the
    // load could not read), and no run starts: the point after it is the server's own.
    void NoMasterSession(const std::string& masters)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        std::error_code made;
        std::filesystem::create_directories(masters, made);
        std::filesystem::permissions(masters, std::filesystem::perms::owner_all, made);
        WriteText(masters + "/Damaged.mst", "<MasterData><Measurement");
        struct NoMasterRow
        {
            const char* load; // the Load before the Start; none for null
            const char* start;
            const char* named; // what the refusal names besides there being no master
        };
        const NoMasterRow rows[] = {
            {nullptr, "YQCompare(State(Measure), Action(Start))", ""},
            {nullptr, "YQCompare(State(Measure), Action(Start), Name(Gone))", ""},
            {"YQCompare(State(Master), Action(Load), Name(Gone))", "YQCompare(State(Measure), Action(Start))", "Gone"},
            {"YQCompare(State(Master), Action(Load), Name(Damaged))",
             "YQCompare(State(Measure), Action(Start), Name(Damaged))", "Damaged"},
        };
        int tag = 10;
        for (const NoMasterRow& row : rows)
        {
            std::string loadError;
            if (row.load != nullptr)
            {
                const std::vector<std::string> load = ExchangeToCompletion(tag++, row.load);
                loadError = FirstError(load);
                Assert(m_check++, loadError.rfind("! Error(3, 2015, ", 0) == 0,
                       (std::string(row.load) + " should be refused 2015: " + Joined(load)).c_str());
            }
            const std::vector<std::string> start = ExchangeToCompletion(tag++, row.start);
            const std::string refusal = FirstError(start);
            Assert(m_check++,
                   refusal.rfind("! Error(3, 2014, \"No Master Data present", 0) == 0 &&
                       refusal.find(row.named) != std::string::npos,
                   (std::string(row.start) + " with no master should be refused 2014 naming \"" + row.named +
                    "\": " + Joined(start))
                       .c_str());
            const std::vector<std::string> point = ExchangeToCompletion(tag++, "PtMeas(X(0), Y(0), Z(10), IJK(0,0,1))");
            Assert(m_check++, point.size() >= 2 && point.back() == "%" && Joined(point).find("! ") == std::string::npos,
                   (std::string("the point after ") + row.start + " is measured outside any run: " + Joined(point))
                       .c_str());
            Answered(Exchange(tag++, "YQCompare(State(Reset), Action(Reset))"), "reset");
        }
        // A measure Start inside a master run that has measured nothing yet is refused for
        // the run it is sent in, not for the master that run has yet to make.
        Answered(Exchange(tag++, "YQCompare(State(Master), Action(Start), Name(Unfinished))"), "master start");
        CheckRefused(ExchangeToCompletion(tag++, "YQCompare(State(Measure), Action(Start))"),
                     "2008, \"Cannot change to Measure from Master", "a measure Start inside a master run");
        Answered(Exchange(tag++, "YQCompare(State(Reset), Action(Reset))"), "reset");
        // Only what the gauge wrote stays in its folder: a master, and the run it starts.
        std::filesystem::remove(masters + "/Damaged.mst", made);
        Answered(Exchange(tag++, "YQCompare(State(Master), Action(Start), Name(Present))"), "master start");
        Answered(Exchange(tag++, "PtMeas(X(0), Y(0), Z(10), IJK(0,0,1))"), "the master point");
        Answered(Exchange(tag++, "YQCompare(Action(End))"), "the master saved");
        Answered(Exchange(tag++, "YQCompare(State(Measure), Action(Start))"), "a measure run with the master");
        // A Reset of the master the measure run refuses leaves the master in use.
        CheckRefused(ExchangeToCompletion(tag++, "YQCompare(State(Master), Action(Reset))"),
                     "2008, \"Cannot change to Master from Measure", "a master Reset inside a measure run");
        const std::vector<std::string> measured = ExchangeToCompletion(tag++, "PtMeas(X(0), Y(0), Z(10), IJK(0,0,1))");
        Assert(m_check++,
               !measured.empty() && measured.back() == "%" && Joined(measured).find("! ") == std::string::npos,
               ("the point after a refused master Reset is compared with the master: " + Joined(measured)).c_str());
    }

    // A master file that holds less than a comparison needs, though its schema lets it (a
    // measurement without points, no measurement, no measured point), is refused as an invalid
    // file (2015, naming it and what is missing), and the master held before is gone with it:
    // the measure Start after it is refused naming that file, and the point after that is the
    // server's own. The master as the gauge saved it, one whose scan has a nominal it did not
    // reach, and one written indented still load and compare.
    void RefusedLoadSession(const std::string& masters)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "OnScanReport(X(), Y(), Z(), IJK(), ER())"), "scan report format");
        const std::string point = "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))";
        const std::string scan = "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)";
        Answered(Exchange(4, "YQCompare(State(Master), Action(Start), Name(Good))"), "master start");
        Answered(Exchange(5, point), "the master point");
        Answered(Exchange(6, scan), "the master scan");
        Answered(Exchange(7, "YQCompare(Action(End))"), "the master saved");
        const std::string saved = ReadText(masters + "/Good.mst");
        Assert(m_check++,
               saved.find("<Measured>") != std::string::npos && saved.find("<Measurement ") != std::string::npos,
               ("the saved master should hold measured points: " + saved).c_str());
        // The saved text with the element's content (or, with whole, the element) after the
        // given position taken out; empty when it is not there.
        auto without = [&saved](const std::string& name, size_t from, bool whole)
        {
            const std::string open = "<" + name + ">";
            const size_t at = saved.find(open, from);
            const size_t end = at == std::string::npos ? at : saved.find("</" + name + ">", at);
            if (end == std::string::npos)
                return std::string();
            const size_t cut = whole ? at : at + open.size();
            return saved.substr(0, cut) + saved.substr(whole ? end + name.size() + 3 : end);
        };
        const size_t second = saved.find("<Measurement ", saved.find("<Measurement ") + 1);
        // Every measured point of the scan taken out.
        std::string unmeasuredScan = saved;
        for (size_t at; (at = unmeasuredScan.find("<Measured>", second)) != std::string::npos;)
            unmeasuredScan.erase(at, unmeasuredScan.find("</Measured>", at) + std::strlen("</Measured>") - at);
        std::string indented = saved;
        for (size_t at = 0; (at = indented.find("><", at)) != std::string::npos; at += 2)
            indented.insert(at + 1, "\n    ");
        struct Row
        {
            const char* name;
            std::string text;
            const char* missing;     // what the refusal says is missing; null for a master that loads
            const char* uncorrected; // why the scan is refused; null for a scan compared
        };
        const Row rows[] = {
            {"EmptyFirst", without("MeasuredData", 0, false), "measurement 1 has no point", nullptr},
            {"EmptySecond", without("MeasuredData", second, false), "measurement 2 has no point", nullptr},
            {"NoMeasurement", without("Measurements", 0, false), "it holds no measurement", nullptr},
            {"Unmeasured", without("Measured", 0, true), "measurement 1 has no measured point", nullptr},
            {"UnmeasuredScan", unmeasuredScan, "measurement 2 has no measured point", nullptr},
            {"Saved", saved, nullptr, nullptr},
            // The scan's first master point has no correction: the scan is refused naming it,
            // never answered without that point.
            {"PartlyMeasured", without("Measured", second, true), nullptr,
             "Master point 1 of measurement 2 was not measured: the point cannot be corrected"},
            {"Indented", indented, nullptr, nullptr},
        };
        int tag = 10;
        for (const Row& row : rows)
        {
            const std::string name(row.name);
            Assert(m_check++, !row.text.empty() && (row.missing == nullptr || row.text != saved),
                   (name + ": the edited master should differ from the saved one").c_str());
            WriteText(masters + "/" + name + ".mst", row.text);
            Answered(Exchange(tag++, "YQCompare(State(Reset), Action(Reset))"), "reset");
            Answered(Exchange(tag++, "YQCompare(State(Master), Action(Load), Name(Good))"),
                     "the good master loaded first");
            const std::vector<std::string> load =
                ExchangeToCompletion(tag++, "YQCompare(State(Master), Action(Load), Name(" + name + "))");
            const std::vector<std::string> start =
                ExchangeToCompletion(tag++, "YQCompare(State(Measure), Action(Start))");
            const std::vector<std::string> measured = ExchangeToCompletion(tag++, point);
            if (row.missing != nullptr)
            {
                const std::string invalid = "Master file Invalid: " + name + ", " + row.missing;
                CheckRefused(load, "2015, \"" + invalid, (name + ": the load").c_str());
                CheckRefused(start, "2014, \"No Master Data present: the last load left none, " + invalid,
                             (name + ": the measure Start after the refused load").c_str());
                Assert(m_check++,
                       measured.size() >= 2 && measured.back() == "%" &&
                           Joined(measured).find("! ") == std::string::npos,
                       (name + ": the point after the refused Start is measured outside any run: " + Joined(measured))
                           .c_str());
                continue;
            }
            Answered(load, (name + ": the load").c_str());
            Answered(start, (name + ": the measure Start").c_str());
            // Compared: in the comparator's own format.
            const std::vector<std::string> data = DataLines(measured);
            Assert(m_check++,
                   data.size() == 1 && data[0].find("IJK(0.00000000,0.00000000,1.00000000)") != std::string::npos &&
                       Joined(measured).find("! ") == std::string::npos,
                   (name + ": the point should be compared with the loaded master: " + Joined(measured)).c_str());
            const std::vector<std::string> scanned = ExchangeToCompletion(tag++, scan);
            if (row.uncorrected != nullptr)
                CheckRefused(scanned, std::string("2019, \"") + row.uncorrected, (name + ": the scan").c_str());
            else
                Assert(m_check++, !DataLines(scanned).empty() && Joined(scanned).find("! ") == std::string::npos,
                       (name + ": the scan should be compared with the loaded master: " + Joined(scanned)).c_str());
            ExchangeToCompletion(tag++, "YQCompare(Action(End))");
        }
        // Only what the gauge wrote stays in its folder.
        std::error_code removed;
        for (const Row& row : rows)
            std::filesystem::remove(masters + "/" + row.name + ".mst", removed);
    }

    // The master's scan stops short of its last nominal (the part lay half a step back along
    // the line while it was learnt): the gauge saves the scan with that nominal unmeasured. The
    // part's scan reaches every nominal, and the last has no correction: the scan is refused
    // naming the master point, in the run that learnt the master and after the master is
    // loaded again, never answered one point short.
    void ShortMasterScanSession(const std::string& masters)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "OnScanReport(X(), Y(), Z(), IJK(), ER())"), "scan report format");
        const std::string point = "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))";
        const std::string scan = "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)";
        Answered(Exchange(4, "YQCompare(State(Master), Action(Start), Name(Short))"), "master start");
        Answered(Exchange(5, point), "the master point");
        SetOffset(6, -0.5, 0, 0);
        const std::vector<std::string> learnt = Exchange(7, scan);
        Assert(m_check++, Points(DataLines(learnt)).size() == 10 && Joined(learnt).find("! ") == std::string::npos,
               ("the master scan should pair ten of its eleven nominals: " + Joined(learnt)).c_str());
        SetOffset(8, 0, 0, 0);
        Answered(Exchange(9, "YQCompare(Action(End))"), "the master saved");
        const std::string saved = ReadText(masters + "/Short.mst");
        const size_t last = saved.rfind("<Point>");
        Assert(m_check++,
               last != std::string::npos && saved.find("<Measured>", last) == std::string::npos &&
                   saved.find("<Measured>", saved.find("<Measurement ", saved.find("<Measurement ") + 1)) < last,
               ("the saved scan should hold its last nominal unmeasured: " + saved).c_str());
        int tag = 10;
        for (const char* load : {"", "YQCompare(State(Master), Action(Load), Name(Short))"})
        {
            const std::string when = *load == 0 ? "in the learning run" : "after the load";
            if (*load != 0)
            {
                Answered(Exchange(tag++, "YQCompare(State(Reset), Action(Reset))"), "reset");
                Answered(Exchange(tag++, load), "the short master loaded");
            }
            Answered(Exchange(tag++, "YQCompare(State(Measure), Action(Start))"), "measure start");
            const std::vector<std::string> measured = ExchangeToCompletion(tag++, point);
            Assert(m_check++, DataLines(measured).size() == 1 && Joined(measured).find("! ") == std::string::npos,
                   ("the point should be compared " + when + ": " + Joined(measured)).c_str());
            CheckRefused(ExchangeToCompletion(tag++, scan),
                         "2019, \"Master point 11 of measurement 2 was not measured: the point cannot be corrected",
                         ("the part's scan " + when).c_str());
            ExchangeToCompletion(tag++, "YQCompare(Action(End))");
        }
    }

    // A command of the measure run that fits no place (measured before the command the master
    // has first, or one more than the master holds) is still at the server when a Reset of the
    // run or a full Reset comes behind it in one write: the Reset waits for it, as an End does,
    // and the command is answered its refusal and no data, never the server's data as it came.
    void RefusedBehindResetSession(const std::string&)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "OnScanReport(X(), Y(), Z(), IJK(), ER())"), "scan report format");
        const std::string point = "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))";
        const std::string scan = "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)";
        Answered(Exchange(4, "YQCompare(State(Master), Action(Start), Name(Refused))"), "master start");
        Answered(Exchange(5, point), "the master point");
        Answered(Exchange(6, scan), "the master scan");
        Answered(Exchange(7, "YQCompare(Action(End))"), "the master saved");
        struct Row
        {
            bool oneMore; // after the part measured in full (a plain comparator's run only)
            const char* request;
            const char* refusal;
        };
        const Row rows[] = {
            {false, "YQCompare(State(Measure), Action(Reset))", "Nominal definition differs from Master"},
            {false, "YQCompare(State(Reset), Action(Reset))", "Nominal definition differs from Master"},
            {false, "YQCompare(Action(End))", "Nominal definition differs from Master"},
            {true, "YQCompare(State(Measure), Action(Reset))", "Measure sequence differs from Master"},
            {true, "YQCompare(State(Reset), Action(Reset))", "Measure sequence differs from Master"},
        };
        int tag = 10;
        for (const Row& row : rows)
        {
            // In the gauge, a command behind a part measured in full is the next part's.
            if (row.oneMore && m_type == "Gage")
                continue;
            Answered(Exchange(tag++, "YQCompare(State(Master), Action(Load), Name(Refused))"), "the master loaded");
            Answered(Exchange(tag++, "YQCompare(State(Measure), Action(Start))"), "measure start");
            if (row.oneMore)
            {
                Assert(m_check++, !DataLines(Exchange(tag++, point)).empty(), "the part's point");
                Assert(m_check++, !DataLines(Exchange(tag++, scan)).empty(), "the part's scan");
            }
            const std::string commandTag = TagText(tag++);
            const std::string requestTag = TagText(tag++);
            m_client->Send(commandTag + " " + (row.oneMore ? point : scan) + "\r\n" + requestTag + " " + row.request +
                           "\r\n");
            WaitCompleted(requestTag);
            const std::string all = WaitCompleted(commandTag);
            const std::string what =
                std::string(row.oneMore ? "a point one more than the master" : "a scan out of order") + " behind " +
                row.request;
            const std::vector<std::string> expected = {
                "&", std::string("! Error(3, 2019, \"") + row.refusal + "\", \"Machine in Error State\")", "%"};
            const std::vector<std::string> lines = TagLines(all, commandTag);
            // A scan's data line is long: the start of what came tells.
            Assert(m_check++, lines == expected,
                   (what + ": expected " + Joined(expected) + "got " + Joined(lines).substr(0, 300)).c_str());
            Answered(TagLines(all, requestTag), (what + ": the request").c_str());
        }
    }

    // The first error line of a command's lines; empty when there is none.
    static std::string FirstError(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            if (line.rfind("! ", 0) == 0)
                return line;
        return std::string();
    }

    // Gauge: parts of an alignment point and a measured point each. The second part's point
    // fails; the third and fourth parts align with their alignment points and compare their
    // points, the cycle in step.
    void GaugeShiftSession(const std::string&)
    {
        GaugeMaster();
        CheckPart(1, 12);
        Answered(Exchange(14, GAUGE_ALIGN), "the second part's alignment point");
        const std::vector<std::string> failed = ExchangeToCompletion(15, GAUGE_MEASURE);
        const std::vector<std::string> expected = {"&", std::string("! ") + SERVER_ERROR_POINT, "%"};
        Assert(m_check++, failed == expected,
               ("the second part's failed point: expected " + Joined(expected) + "got " + Joined(failed)).c_str());
        CheckPart(3, 16);
        CheckPart(4, 18);
        // A part reset after its alignment: the run started again aligns its next part afresh.
        Answered(Exchange(20, GAUGE_ALIGN), "the alignment point of a part then reset");
        Answered(Exchange(21, "YQCompare(State(Measure), Action(Reset))"), "the measure run reset");
        Answered(Exchange(22, "YQCompare(State(Measure), Action(Start))"), "the measure run started again");
        CheckPart(5, 23);
        // A master alignment run reset after its point: the master learnt next has no
        // alignment, so its parts are compared without one.
        Answered(Exchange(25, "YQCompare(Action(End))"), "measure end");
        Answered(Exchange(26, "YQCompare(State(Master), Action(Align))"), "a master alignment then reset");
        Answered(Exchange(27, "PtMeas(X(77), Y(50), Z(0), IJK(0,0,1))"), "the alignment point of the reset run");
        Answered(Exchange(28, "YQCompare(State(Master), Action(Reset))"), "the master alignment run reset");
        Answered(Exchange(29, "YQCompare(State(Master), Action(Start), Name(Unaligned))"),
                 "a master start without alignment");
        Answered(Exchange(30, GAUGE_MEASURE), "the unaligned master's point");
        Answered(Exchange(31, "YQCompare(Action(End))"), "the unaligned master's end");
        Answered(Exchange(32, "YQCompare(State(Measure), Action(Start))"), "measure start without alignment");
        for (int tag : {33, 34})
        {
            const Point compared = OnePoint(Exchange(tag, GAUGE_MEASURE));
            CheckPoint(("unaligned part " + std::to_string(tag - 32) + " point, compared").c_str(), compared,
                       10.0 + compared.er, 0.0, 0.0);
        }
    }

    // Gauge: the second part's alignment point fails; its measured point is not compared but
    // refused, naming the alignment command; the third part aligns and compares again. A
    // client that leaves midway through a part leaves no part behind for the next client.
    void GaugeAlignmentFailSession(const std::string&)
    {
        GaugeMaster();
        CheckPart(1, 12);
        const std::vector<std::string> failed = ExchangeToCompletion(14, GAUGE_ALIGN);
        const std::vector<std::string> expected = {"&", std::string("! ") + SERVER_ERROR_POINT, "%"};
        Assert(m_check++, failed == expected,
               ("the second part's failed alignment point: expected " + Joined(expected) + "got " + Joined(failed)).c_str());
        CheckRefused(Exchange(15, GAUGE_MEASURE), "2019, \"Part not aligned, alignment command 00014 failed: measure it again, then this command",
                     "the point of the part whose alignment failed");
        CheckPart(3, 16);
        // The client leaves after aligning its fourth part; the next client's part is aligned
        // afresh, with the master and its alignment kept.
        Answered(Exchange(18, GAUGE_ALIGN), "the fourth part's alignment point");
        m_client->Close();
        RawClient next;
        const uint64_t end = Ticks() + 30000;
        while (!next.ConnectAndSend(m_port, "") && Ticks() < end)
            Sleep(50);
        m_client = &next;
        Answered(Exchange(1, "StartSession()"), "the next client's StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        SetOffset(3, PART_OFFSET_X, 0.0, 0.0);
        Answered(Exchange(4, "YQCompare(State(Measure), Action(Start))"), "the next client's measure start");
        CheckPart(5, 5);
        next.Close();
    }

    // The server's emergency stop aborts a point of a master run: the retry under the same
    // tag reaches the machine and takes the aborted command's place, so the master is saved. A scan failed midway sends its error and completion only. A run whose client
    // has gone ends with it: the next client starts its own.
    void AbortSession(const std::string& masters)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "OnScanReport(X(), Y(), Z(), IJK(), ER())"), "scan report format");
        Answered(Exchange(4, "YQCompare(State(Master), Action(Start), Name(Aborted))"), "master start");
        Answered(Exchange(5, "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))"), "the first point");
        const std::string point = "PtMeas(X(20), Y(20), Z(0), IJK(0,0,1))";
        m_client->Send("00006 " + point + "\r\n");
        const std::string stop = std::string("E0000 ! ") + EMERGENCY_STOP;
        const uint64_t end = Ticks() + 30000;
        while (Ticks() < end && m_client->Poll().find(stop) == std::string::npos)
            Sleep(5);
        Assert(m_check++, m_client->Poll().find(stop) != std::string::npos,
               ("the emergency stop should reach the client: " + m_client->Poll()).c_str());
        // The retry takes the aborted point's place: the master is whole and saved.
        Answered(Exchange(6, point), "the retry of the aborted point under its tag");
        Answered(Exchange(7, "YQCompare(Action(End))"), "the master whose aborted point was measured again");
        Assert(m_check++, std::filesystem::exists(masters + "/Aborted.mst"), "the master with a retried point is saved");

        Answered(Exchange(8, "YQCompare(State(Master), Action(Start), Name(Scanned))"), "master start");
        const std::vector<std::string> scan = ExchangeToCompletion(9, "ScanOnLine(0,0,0, 20,0,0, 0,0,1, 0.1)");
        const std::vector<std::string> expected = {"&", std::string("! ") + SERVER_ERROR_SCAN, "%"};
        Assert(m_check++, scan == expected,
               ("the scan failed midway: expected " + Joined(expected) + "got " + Joined(scan)).c_str());

        CheckRefused(Exchange(10, "YQCompare(Action(End))"),
                     "2019, \"Master not saved, command 00009 (measurement 1 of 1) has no measured data",
                     "the master with a failed scan");

        // The client leaves in the master run; the next one starts its own and saves it.
        Answered(Exchange(11, "YQCompare(State(Master), Action(Start), Name(Left))"), "master start");
        Answered(Exchange(12, "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))"), "the point of the run left");
        m_client->Close();
        RawClient next;
        const uint64_t connectEnd = Ticks() + 30000;
        bool connected = false;
        while (!connected && Ticks() < connectEnd)
        {
            connected = next.ConnectAndSend(m_port, "");
            if (!connected)
                Sleep(50);
        }
        m_client = &next;
        Answered(Exchange(1, "StartSession()"), "the next client's StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "YQCompare(State(Master), Action(Start), Name(Next))"), "the next client's master start");
        Answered(Exchange(4, "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))"), "the next client's point");
        Answered(Exchange(5, "YQCompare(Action(End))"), "the next client's master end");
        Assert(m_check++, std::filesystem::exists(masters + "/Next.mst") && !std::filesystem::exists(masters + "/Left.mst"),
               "the next client's master is saved, the master of the client that left is not");
        next.Close();
    }

    bool Answered(const std::vector<std::string>& lines, const char* what)
    {
        std::string all;
        for (const std::string& line : lines)
            all += line + " | ";
        return Assert(m_check++, lines.size() >= 2 && lines.front() == "&" && lines.back() == "%" &&
                                     all.find("! ") == std::string::npos,
                      (std::string(what) + ": " + all).c_str());
    }

    static std::string Configuration(const std::string& type, int clientPort, int serverPort, const std::string& masters,
                                      bool gauge)
    {
        std::ostringstream text;
        text << "[Connection]\nMachineType=" << type << "\n[SERVER]\nPORTS=" << clientPort << "\n" << clientPort
             << "=IPLUSPLUS\n";
        for (const char* section : {"IPP", "Gage"})
            text << "[" << section << "]\nHOST=127.0.0.1\nPORT=" << serverPort
                 << "\nRETRY=0\nRETRYINTERVAL=0.2\nPollTime=50\nPlugIn1=" << VEK_COMPARE_PLUGIN << "\n";
        text << "[Logging]\nEnable=false\n[Comparator]\nGageMode=" << (gauge ? "true" : "false")
             << "\n[MasterData]\nDefaultPath=" << masters << "\n";
        return text.str();
    }

    using SessionRun = void (OrvaneComparatorGaugeTest::*)(const std::string& masters);

    void RunGauge(const std::string& type, int firstCheck, SessionRun session,
                  const std::vector<std::string>& simulatorOptions = {})
    {
        m_check = firstCheck;
        m_type = type;
        Folder folder("compare-" + type);
        // The configured master folder does not exist yet: the program makes it, private to
        // the user, as it makes its default one.
        const std::string masters = folder.File("masters/configured");
        // The program's data folder (the schemas) beside it, as in an installation.
        std::error_code error;
        std::filesystem::create_directory_symlink(std::filesystem::path(ORVANE_PROGRAM).parent_path() / "Data",
                                                  folder.File("Data"), error);
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(m_check++, simulator.Start(ports[1], simulatorOptions), "the simulator should start"))
            return;
        // Lower case: the program and the plug-in both find it by the case rule.
        WriteText(folder.File("orvane.cfg"), Configuration(type, ports[0], ports[1], masters, type == "Gage"));
        Child program(folder);
        program.Start({});
        if (!Assert(m_check++, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                    ("the gauge should start: " + program.GetOutput()).c_str()))
        {
            program.Kill();
            return;
        }
        RawClient client;
        m_client = &client;
        m_port = ports[0];
        Assert(m_check++, client.ConnectAndSend(ports[0], ""), "a client should connect");
        (this->*session)(masters);
        struct stat made{};
        Assert(m_check++, lstat(masters.c_str(), &made) == 0 && S_ISDIR(made.st_mode) && (made.st_mode & 077) == 0,
               ("the configured master folder should be made private to the user: " + masters).c_str());
        m_client = nullptr;
        client.Close();
        Assert(m_check++, program.SignalEnded(SIGTERM), "the gauge should end on SIGTERM");
        CheckWrittenFiles(masters);
    }

    // Every XML file the gauge wrote into its master folder validates against the schema
    // the program ships for its kind: masters (".mst") and state-data files (".cdf"), with
    // the program's own validator.
    void CheckWrittenFiles(const std::string& masters)
    {
        const std::filesystem::path schemas = std::filesystem::path(ORVANE_PROGRAM).parent_path() / "Data/xsd";
        const std::pair<std::string, std::string> kinds[] = {{".mst", "MasterData.xsd"}, {".cdf", "CMPData.xsd"}};
        std::string checked;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(masters, error))
        {
            for (const auto& [suffix, schema] : kinds)
            {
                if (entry.is_symlink() || !entry.is_regular_file() || entry.path().extension() != suffix)
                    continue;
                vekXMLDoc document;
                vekXMLErrorRep::TakeMessages();
                const std::string path = entry.path().string();
                Assert(m_check, document.Load(path.c_str()) && document.Validate((schemas / schema).string().c_str()),
                       (path + " should validate against " + schema + ": " + vekXMLErrorRep::TakeMessages().GetString())
                           .c_str());
                checked += " " + entry.path().filename().string();
            }
        }
        Assert(m_check + 1, !checked.empty(), ("the gauge should have written a master into " + masters).c_str());
        m_check += 2;
    }

    void Session(const std::string& masters)
    {
        Answered(Exchange(1, "StartSession()"), "StartSession");
        Answered(Exchange(2, "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(Exchange(3, "OnScanReport(X(), Y(), Z(), IJK(), ER())"), "scan report format");

        // A master name that leaves the master folder is refused; nothing is started. So is
        // one that leads out through a link planted in the folder.
        PlantLinks(masters);
        int tag = 4;
        for (const char* name : {"../Escape", "uplink/Evil", "Sym"})
        {
            const std::vector<std::string> outside =
                Exchange(tag, std::string("YQCompare(State(Master), Action(Start), Name(") + name + "))");
            tag = tag == 4 ? 40 : tag + 1;
            const std::string expected = std::string("! Error(3, 2006, \"Master name outside the master folder: ") + name + "\"";
            Assert(m_check, Joined(outside).find(expected) != std::string::npos,
                   ("a master outside the master folder is refused: " + Joined(outside)).c_str());
        }
        ++m_check;

        // Learn the master: one point and one line scan on the plane Z = 0.
        Answered(Exchange(5, "YQCompare(State(Master), Action(Start), Name(Part), SetCsyTransformation(PartCsy, 0,0,0,0,0,0))"),
                 "master start");
        const std::vector<std::string> masterPoint = DataLines(Exchange(6, "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))"));
        const std::vector<std::string> masterScan = DataLines(Exchange(7, "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)"));
        Answered(Exchange(8, "YQCompare(Action(End))"), "master end");
        const std::string masterFile = masters + "/Part.mst";
        CheckMasterFile(masterFile);
        CheckScanNominals(masterScan);
        CheckCalibrationNames(masters);

        const std::vector<Point> learnt = Points(masterPoint);
        WriteCalibration(masters + "/Part.cal", learnt.empty() ? 1.0 : learnt[0].er);
        Answered(Exchange(9, "YQCompare(State(Calibrate), Action(Load), File(" + masters + "/Part.cal))"), "calibration");

        // The part, moved.
        char offset[80];
        std::snprintf(offset, sizeof offset, "SimPartOffset(%.6f, %.6f, %.6f)", OFFSET_X, OFFSET_Y, OFFSET_Z);
        Answered(Exchange(10, offset), "the simulator moves the part");
        Answered(Exchange(11, "YQCompare(State(Measure), Action(Start))"), "measure start");
        const std::vector<std::string> partPoint = DataLines(Exchange(12, "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))"));
        const std::vector<std::string> partScan = DataLines(Exchange(13, "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)"));
        Answered(Exchange(14, "YQCompare(Action(End))"), "measure end");

        // Hand-computed reference: corrected against the master, each compared point is the
        // probe's centre on its nominal (Z 0 plus the tip radius) moved by the part's offset
        // along the surface normal; the offset across the normal moves no error.
        CheckMoved("point", false, masterPoint, partPoint);
        CheckMoved("scan", true, masterScan, partScan);

        std::vector<Point> master;
        std::vector<Point> part;
        Align(Points(masterPoint), Points(partPoint), master, part);
        Align(Points(masterScan), Points(partScan), master, part);
        CheckPublishedReport(std::filesystem::path(masters).parent_path().string(), master, part);

        // A calibration file refused leaves no calibration: the part's point and scan are both
        // compared, neither refused for a calibration half read. So is one refused at its second
        // record, and one holding a point beyond any machine (1e300 mm), as a master may not.
        const std::string pointRecord =
            "<Record type=\"PtMeas\" label=\"1\">\n<Point><X>10</X><Y>20</Y><Z>1</Z><ER>1</ER>"
            "</Point>\n</Record>\n";
        std::string scanRecord = "<Record type=\"ScanOnLine\" label=\"2\">\n";
        std::string farScanRecord = scanRecord;
        for (int i = 0; i <= 40; ++i)
        {
            const std::string x = std::to_string(i * 0.25);
            scanRecord += "<Point><X>" + x + "</X><Y>0</Y><Z>1</Z><ER>1</ER></Point>\n";
            farScanRecord +=
                "<Point><X>" + x + "</X><Y>0</Y><Z>" + (i == 2 ? "1e300" : "1") + "</Z><ER>1</ER></Point>\n";
        }
        scanRecord += "</Record>\n";
        farScanRecord += "</Record>\n";
        struct RefusedCalibration
        {
            const char* name;
            std::string text;
            const char* error;
        };
        const RefusedCalibration refused[] = {
            {"Half",
             pointRecord + "<Record type=\"ScanOnLine\" label=\"2\">\n<Point><X>0</X><Y>0</Y><Z>1</Z><ER>1</ER>"
                           "</Point>\n</Record>\n",
             "! Error(3, 2014, \"Low Denisty of Scan Points\""},
            {"Far",
             "<Record type=\"PtMeas\" label=\"1\">\n<Point><X>10</X><Y>20</Y><Z>1e300</Z><ER>1</ER></Point>\n"
             "</Record>\n" +
                 scanRecord,
             "! Error(3, 2012, \"Calibration record 1, point 1: the point is no usable number\""},
            {"FarScan", pointRecord + farScanRecord,
             "! Error(3, 2012, \"Calibration record 2, point 3: the point is no usable number\""},
        };
        int calibrationTag = 95;
        for (const RefusedCalibration& row : refused)
        {
            const std::string file = std::string(row.name) + ".cal";
            WriteText(masters + "/" + file, "<Sequence name=\"Part\">\n" + row.text + "</Sequence>\n");
            const std::vector<std::string> load =
                Exchange(calibrationTag++, "YQCompare(State(Calibrate), Action(Load), File(" + file + "))");
            Assert(m_check++, Joined(load).find(row.error) != std::string::npos,
                   (file + " should be refused with " + row.error + ": " + Joined(load)).c_str());
            Answered(Exchange(calibrationTag++, "YQCompare(State(Measure), Action(Start))"),
                     ("measure start after the refused " + file).c_str());
            for (const char* command :
                 {"PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))", "ScanOnLine(0,0,0, 10,0,0, 0,0,1, 1)"})
            {
                const std::vector<std::string> lines = ExchangeToCompletion(calibrationTag++, command);
                Assert(m_check++, !DataLines(lines).empty() && Joined(lines).find("! ") == std::string::npos,
                       (std::string(command) + " after the refused " + file + " should be compared: " + Joined(lines))
                           .c_str());
            }
            Answered(Exchange(calibrationTag++, "YQCompare(Action(End))"),
                     ("measure end after the refused " + file).c_str());
        }
        const std::string outside = Outside(masters);
        Assert(m_check++, !std::filesystem::exists(outside + "/Evil.mst") && ReadText(outside + "/Evil2.mst") == "theirs",
               "nothing should be written outside the master folder through a link in it");
    }

    // The folder beside the master folder that links planted in it lead to.
    static std::string Outside(const std::string& masters)
    {
        return std::filesystem::path(masters).parent_path().string() + "/outside";
    }

    // What another user who may write in the master folder plants there: a link to a folder
    // outside, one that climbs out by "..", and links to files outside.
    static void PlantLinks(const std::string& masters)
    {
        const std::string outside = Outside(masters);
        std::error_code error;
        std::filesystem::create_directories(outside, error);
        WriteText(outside + "/secret.xml", "<TopSecret/>");
        WriteText(outside + "/out.cal", "<Sequence name=\"Out\"/>");
        WriteText(outside + "/Evil2.mst", "theirs");
        std::filesystem::create_directory_symlink(outside, masters + "/dirlink", error);
        std::filesystem::create_directory_symlink("../outside", masters + "/uplink", error);
        std::filesystem::create_symlink(outside + "/out.cal", masters + "/link.cal", error);
        std::filesystem::create_symlink(outside + "/Evil2.mst", masters + "/Sym.mst", error);
    }

    static std::string ReadText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Each compared point against the nominal surface (Z 0) below its master point, reported
    // as XML, published through the shipped stylesheet with the style sheet beside the page;
    // libxml2's HTML parser finds the nominal, the error (the part's offset along the normal)
    // and its verdict (beyond the upper tolerance by the rest) in the point's rows.
    void CheckPublishedReport(const std::string& folder, const std::vector<Point>& master,
                              const std::vector<Point>& part)
    {
        vekMeasuredDataCO data;
        for (size_t i = 0; i < master.size() && i < part.size(); ++i)
        {
            vekMeasSurfPt800 point;
            point.Set(vekCoordinate(master[i].x, master[i].y, 0.0), vekVector(0, 0, 1), 0.0,
                      vekCoordinate(part[i].x, part[i].y, part[i].z), part[i].er);
            point.SetTolerance(vekMeasuredTolerance(TOLERANCE, -TOLERANCE));
            point.SetTag(vekDataTag(std::to_string(i + 1).c_str()));
            data.AddClone(point);
        }
        data.CalculateErrors(vekCoordinateSystem());
        const std::filesystem::path shipped = std::filesystem::path(ORVANE_PROGRAM).parent_path() / "Data";
        const std::string page = folder + "/report.htm";
        vekXMLDataReporter reporter("xml");
        reporter.SetSectionFlags(vekDataReporter::SECTION_ALIGNMENT | vekDataReporter::SECTION_FIT_RESULT |
                                 vekDataReporter::SECTION_NOMINAL_POINTS | vekDataReporter::SECTION_ERROR_POINTS |
                                 vekDataReporter::SECTION_STATISTICS);
        reporter.SetOutputFile(page.c_str());
        reporter.SetStylesheet((shipped / "xsl/vekCMPDataRPT.xsl").string().c_str());
        Assert(m_check++, reporter.Generate(&data) && reporter.Publish(),
               ("the report was not published: " + std::string(reporter.GetLastXMLError().GetString())).c_str());
        Assert(m_check++, CopyFileToDir((shipped / "css/vek_ReportStyle.css").string().c_str(), folder.c_str(), true),
               "the style sheet was not copied beside the page");

        htmlDocPtr document =
            htmlReadFile(page.c_str(), nullptr, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        if (!Assert(m_check++, document != nullptr, "the published report does not parse as HTML"))
            return;
        std::map<std::string, std::vector<vekReportCells::Row>> tables;
        vekReportCells::CollectTables(xmlDocGetRootElement(document), "", tables);
        xmlFreeDoc(document);
        // Below each table's title and column heads, one row per point.
        constexpr size_t HEAD_ROWS = 2;
        const std::vector<vekReportCells::Row>& nominals = tables["nominals"];
        const std::vector<vekReportCells::Row>& errors = tables["errors"];
        const size_t count = static_cast<size_t>(data.GetCount());
        Assert(m_check++, count > 0 && nominals.size() == HEAD_ROWS + count && errors.size() == HEAD_ROWS + count,
               ("one nominal and one error row per compared point: " + std::to_string(count) +
                " points, " + std::to_string(nominals.size()) + " nominal and " + std::to_string(errors.size()) +
                " error rows")
                   .c_str());
        char error[16];
        char verdict[24];
        std::snprintf(error, sizeof error, "%.4f", OFFSET_Z);
        std::snprintf(verdict, sizeof verdict, ">>> %.4f", OFFSET_Z - TOLERANCE);
        for (size_t i = 0; i < master.size() && HEAD_ROWS + i < nominals.size() && HEAD_ROWS + i < errors.size(); ++i)
        {
            char x[24];
            char y[24];
            char dx[24];
            char dy[24];
            std::snprintf(x, sizeof x, "%.4f", master[i].x);
            std::snprintf(y, sizeof y, "%.4f", master[i].y);
            // The deviations are the whole move of the point: across the normal too.
            std::snprintf(dx, sizeof dx, "%.4f", part[i].x - master[i].x);
            std::snprintf(dy, sizeof dy, "%.4f", part[i].y - master[i].y);
            const std::string number = std::to_string(i + 1);
            const vekReportCells::Row nominal{number, x, y, "0.0000", "0.000000", "0.000000", "1.000000", "0.0000"};
            const vekReportCells::Row compared{number, dx, dy, error, "0.1000", "-0.1000", error, verdict};
            Assert(m_check, nominals[HEAD_ROWS + i] == nominal,
                   ("point " + number + ": nominal row " + vekReportCells::Join(nominals[HEAD_ROWS + i]) +
                    ", expected " + vekReportCells::Join(nominal))
                       .c_str());
            Assert(m_check + 1, errors[HEAD_ROWS + i] == compared,
                   ("point " + number + ": error row " + vekReportCells::Join(errors[HEAD_ROWS + i]) + ", expected " +
                    vekReportCells::Join(compared))
                       .c_str());
        }
        m_check += 2;
    }

    // The master scan runs from X 0 to 10 with a nominal every millimetre: each nominal is
    // paired with a measured point and reported, in order.
    void CheckScanNominals(const std::vector<std::string>& masterScan)
    {
        const std::vector<Point> points = Points(masterScan);
        std::string xs;
        for (const Point& point : points)
            xs += std::to_string(point.x) + " ";
        bool inOrder = points.size() == 11;
        for (size_t k = 0; inOrder && k < points.size(); ++k)
            inOrder = std::fabs(points[k].x - static_cast<double>(k)) < 0.25;
        Assert(m_check++, inOrder, ("the master scan should report its 11 nominals at X 0 to 10, reported X: " + xs).c_str());
    }

    // Calibration files a client names: only inside the master folder (the same refusal for
    // ".." and for an absolute path elsewhere), only regular files (a FIFO is refused, never
    // waited on), and an error names the file as the client gave it.
    void CheckCalibrationNames(const std::string& masters)
    {
        const std::string pipe = masters + "/Pipe.cal";
        Assert(m_check++, mkfifo(pipe.c_str(), 0600) == 0, "a FIFO should be made in the master folder");
        const std::string tail = "\", \"Machine in Error State\")";
        struct Row
        {
            std::string file;
            std::string error;
        };
        const Row rows[] = {
            {"/etc/passwd", "! Error(3, 2012, \"Calibration file outside the master folder: /etc/passwd" + tail},
            {"../Part.cal", "! Error(3, 2012, \"Calibration file outside the master folder: ../Part.cal" + tail},
            {"Missing.cal", "! Error(3, 2012, \"Failed to locate file: Missing.cal" + tail},
            {"Pipe.cal", "! Error(3, 2012, \"Not a regular file: Pipe.cal" + tail},
            // Through links planted in the folder: neither what an outside file holds nor
            // whether it exists is told.
            {"dirlink/secret.xml", "! Error(3, 2012, \"Calibration file outside the master folder: dirlink/secret.xml" + tail},
            {"dirlink/nothere.xml", "! Error(3, 2012, \"Calibration file outside the master folder: dirlink/nothere.xml" + tail},
            {"link.cal", "! Error(3, 2012, \"Calibration file outside the master folder: link.cal" + tail},
        };
        int tag = 20;
        for (const Row& row : rows)
        {
            const std::vector<std::string> lines =
                Exchange(tag++, "YQCompare(State(Calibrate), Action(Load), File(" + row.file + "))");
            Assert(m_check, std::count(lines.begin(), lines.end(), row.error) == 1,
                   ("calibration file " + row.file + ": expected " + row.error + ", got " + Joined(lines)).c_str());
        }
        ++m_check;
        std::filesystem::remove(pipe);
    }

    // The part's compared points, each with the master point it was moved from (the one it
    // lies nearest to once the part's offset across the normal is taken back). Moved along
    // the scan by less than half the client's step, the part's scan still reaches the first
    // nominal on the side it moved away from.
    static void Align(const std::vector<Point>& masterIn, const std::vector<Point>& partIn, std::vector<Point>& master,
                      std::vector<Point>& part)
    {
        for (const Point& point : partIn)
        {
            size_t nearest = 0;
            double best = -1.0;
            for (size_t j = 0; j < masterIn.size(); ++j)
            {
                const double distance = std::fabs(masterIn[j].x + OFFSET_X - point.x) + std::fabs(masterIn[j].y + OFFSET_Y - point.y);
                if (best < 0.0 || distance < best)
                {
                    best = distance;
                    nearest = j;
                }
            }
            if (best >= 0.0)
            {
                master.push_back(masterIn[nearest]);
                part.push_back(point);
            }
        }
    }

    void CheckMoved(const char* what, bool scan, const std::vector<std::string>& masterLines,
                    const std::vector<std::string>& partLines)
    {
        const std::vector<Point> learnt = Points(masterLines);
        const std::vector<Point> compared = Points(partLines);
        std::vector<Point> master;
        std::vector<Point> part;
        Align(learnt, compared, master, part);
        Assert(m_check++, !learnt.empty() && compared.size() == learnt.size(),
               (std::string(what) + ": a compared point for every master point, the moved part reaches them all: " +
                std::to_string(learnt.size()) + " master and " + std::to_string(compared.size()) + " compared points")
                   .c_str());
        for (size_t i = 0; i < master.size() && i < part.size(); ++i)
        {
            // Along a scan the compared point is the sampled point nearest to the nominal (the
            // simulator samples every 0.1 along the moved line, X 0 to 10 moved by the offset),
            // not the nominal moved; an end nominal the moved scan stops short of is within half
            // the client's step of the scan's end point, which is its nearest.
            const double sampled = std::min(std::max(master[i].x, OFFSET_X), 10.0 + OFFSET_X);
            const double expected[3] = {scan ? sampled : master[i].x + OFFSET_X, master[i].y + OFFSET_Y,
                                        0.0 + part[i].er + OFFSET_Z};
            const double tolerance[3] = {scan ? 0.05 : 1e-6, 1e-6, 1e-6};
            const double compared[3] = {part[i].x, part[i].y, part[i].z};
            for (int axis = 0; axis < 3; ++axis)
            {
                char message[200];
                std::snprintf(message, sizeof message, "%s %zu: compared %c %.9f, expected %.9f", what, i, "XYZ"[axis],
                              compared[axis], expected[axis]);
                Assert(m_check, std::fabs(compared[axis] - expected[axis]) <= tolerance[axis], message);
            }
        }
        ++m_check;
    }

    void CheckMasterFile(const std::string& path)
    {
        vekXMLDoc document;
        const std::string schema = std::filesystem::path(ORVANE_PROGRAM).parent_path().string() + "/Data/xsd/MasterData.xsd";
        Assert(m_check++, document.Load(path.c_str()), ("the master file should be written: " + path).c_str());
        Assert(m_check++, document.Validate(schema.c_str()),
               ("the master file should validate: " + std::string(vekXMLErrorRep::TakeMessages().GetString())).c_str());
    }

    // One record per master measurement: the probe's centre on the nominal surface (Z 0 plus
    // the tip radius) at the point and densely along the scanned line, so the calibration
    // corrects nothing.
    static void WriteCalibration(const std::string& path, double tipRadius)
    {
        std::ostringstream text;
        text << "<Sequence name=\"Part\">\n<Record type=\"PtMeas\" label=\"1\">\n";
        text << "<Point><X>10</X><Y>20</Y><Z>" << tipRadius << "</Z><ER>" << tipRadius << "</ER></Point>\n";
        text << "</Record>\n<Record type=\"ScanOnLine\" label=\"2\">\n";
        for (int i = 0; i <= 40; ++i)
            text << "<Point><X>" << i * 0.25 << "</X><Y>0</Y><Z>" << tipRadius << "</Z><ER>" << tipRadius << "</ER></Point>\n";
        text << "</Record>\n</Sequence>\n";
        WriteText(path, text.str());
    }
};

VEK_REGISTER_UTEST(OrvaneComparatorGaugeTest);
