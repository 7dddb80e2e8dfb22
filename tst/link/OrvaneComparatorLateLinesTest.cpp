// orvane with the comparator plug-in (plain and gauge) in front of a scripted I++ server, on the
// steps where the server's lines and the client's requests meet after an emergency stop and
// around the master's file:
// - an E0000 aborts a point, a scan or a move while the client at once sends a new command under the
//   aborted tag (a retry, or the next command where one tag serves every command); the server
//   then still sends what it had for the aborted command (its data and completion, its
//   completion, its error and completion, its error, or nothing) before it serves the new one.
//   The new command is answered with its own value only (raw in a master run, corrected with
//   its own master point in a measure run), the late completion never reaches the client, and
//   the saved master keeps the retry's point;
// - a move or a query (no command the comparator measures with) is aborted before the server
//   acknowledged it and the client sends a point under its tag at once: the point is refused
//   2018 and not sent; once the server ended the aborted command (its late lines never reaching
//   the client) the point under the tag is taken, answered with its own value and saved;
// - master names that differ after a dot, or in the letter case of a suffix, are two masters,
//   and a file that may hold another master (the earlier rule put the suffix in place of what
//   followed the last dot) is not loaded under a dotted name never saved: the load is refused
//   naming the file to load; a Load with an empty name is refused for the name;
// - a master Load naming a calibration file loads it;
// - a master file whose number is given by an internal entity of its own document type loads
//   with the entity's value; one whose entity names a file is refused, the file never read;
// - after a full Reset and a Load, a gauge command that fits no place is told the gauge holds
//   no alignment;
// - the gauge's part keeps a failed command retryable wherever it sits (its last command
//   failing at the server or aborted, an E0000 aborting the queued rest of the part), and two
//   parts sent in one write are measured in order as two parts.

#include "../comparator/vekGaugeProgramLink.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vekLateLines
{

using namespace vekOrvaneProgram;
using vekGaugeCycle::ProgramLink;

constexpr const char* LATE_STOP = "E0000 ! Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")";
constexpr double TIP = 0.5;

// What the server still sends for the aborted command before it serves the next one.
struct LateRow
{
    const char* what;
    std::vector<std::string> lines; // behind the tag
};

const LateRow LATE_ROWS[] = {
    {"its data and completion", {"# X(0), Y(0), Z(10.9), IJK(0,0,1), ER(0.5)", "%"}},
    {"its completion", {"%"}},
    {"its error and completion", {"! Error(3, 0500, \"Emergency stop\", \"Machine in Error State\")", "%"}},
    {"its error", {"! Error(3, 0500, \"Emergency stop\", \"Machine in Error State\")"}},
    {"nothing", {}},
};

// A command the comparator does not measure with, aborted before the server acknowledged it,
// and what the server still sends for it once the stop has passed.
struct UnacknowledgedRow
{
    const char* what;
    const char* command;
    std::vector<std::string> late; // behind the tag
};

// Two masters whose names differ only in the letter case of their last suffix.
struct SuffixCaseRow
{
    const char* first;
    const char* second;
};

const SuffixCaseRow SUFFIX_CASE_ROWS[] = {
    {"Case", "Case.MST"},
    {"Case.v1", "Case.v1.Mst"},
};

const UnacknowledgedRow UNACKNOWLEDGED_ROWS[] = {
    {"move", "GoTo(X(10), Y(0), Z(30))", {"&", "%"}},
    {"position query", "Get(X(), Y(), Z())", {"&", "# X(10), Y(0), Z(30)", "%"}},
    {"homing query", "IsHomed()", {"&", "# IsHomed(1)", "%"}},
    {"move the server refuses",
     "GoTo(X(10), Y(0), Z(30))",
     {"&", "! Error(3, 0500, \"Emergency stop\", \"Machine in Error State\")", "%"}},
};

// The value of a field "Name(value)" of a data line; NaN when it has none.
double LateField(const std::string& line, const std::string& name)
{
    const size_t at = line.find(name + "(");
    return at == std::string::npos ? std::nan("") : std::atof(line.c_str() + at + name.size() + 1);
}

std::string LateJoined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + " | ";
    return all;
}

// The lines of the tag, without it.
std::vector<std::string> Of(const std::vector<std::string>& got, const std::string& tag)
{
    std::vector<std::string> lines;
    for (const std::string& line : got)
        if (line.compare(0, tag.size() + 1, tag + " ") == 0)
            lines.push_back(line.substr(tag.size() + 1));
    return lines;
}

// The Z values of the measured points a master file holds, in order.
std::vector<double> LateMasterZ(const std::string& path)
{
    const std::string file = ReadText(path);
    std::vector<double> values;
    for (size_t at = 0; (at = file.find("<Measured>", at)) != std::string::npos; ++at)
    {
        const size_t z = file.find("<Z>", at);
        values.push_back(z == std::string::npos ? std::nan("") : std::atof(file.c_str() + z + 3));
    }
    return values;
}

} // namespace vekLateLines

using namespace vekLateLines;

class OrvaneComparatorLateLinesTest : public vekUTest
{
public:
    bool Run() override
    {
        for (const bool gauge : {false, true})
            RunProgram(gauge);
        return HasPassed();
    }

private:
    ProgramLink* m_link = nullptr;
    Child* m_program = nullptr;
    std::string m_masters;
    std::string m_mode;
    int m_check = 0;
    int m_sequence = 0;

    void RunProgram(bool gauge)
    {
        m_mode = gauge ? "gauge" : "plain";
        m_check = gauge ? 500 : 0;
        Folder folder(std::string("late-lines-") + m_mode);
        m_masters = folder.File("masters");
        std::filesystem::create_directories(m_masters);
        const vekGaugeCycle::ComparatorProgram bench(folder, gauge, m_masters);
        if (!Assert(m_check++, bench.IsListening(), "the scripted server should listen"))
            return;
        Child program(folder);
        program.Start({});
        m_program = &program;
        const bool started = program.WaitReady() && program.WaitOutput("Started listening", vekGaugeCycle::WAIT_MS);
        bench.Serve(*this, m_check, m_mode, program, started,
                    "the " + m_mode + " comparator should start: " + program.GetOutput(),
                    [&](ProgramLink& link)
                    {
                        m_link = &link;
                        Own("00003", "OnScanReport(X(), Y(), Z(), IJK(), ER())");
                        for (const LateRow& row : LATE_ROWS)
                            for (const bool next : {false, true})
                                for (const bool scan : {false, true})
                                    LateLines(row, next, scan);
                        for (const LateRow& row : LATE_ROWS)
                            AbortedMove(row);
                        for (const UnacknowledgedRow& row : UNACKNOWLEDGED_ROWS)
                            UnacknowledgedCommand(row);
                        CheckUnendedTag();
                        CheckMasterNames();
                        CheckLoadWithCalibration();
                        CheckEntityMaster();
                        if (gauge)
                        {
                            CheckNoAlignment();
                            CheckPartRetries();
                        }
                        m_link = nullptr;
                    });
    }

    // A command of the setup: the server acknowledges and completes it; its lines.
    std::vector<std::string> Own(const std::string& tag, const std::string& text) { return m_link->Own(tag, text); }

    bool Succeeded(const std::vector<std::string>& lines, const std::string& what)
    {
        const bool good = lines.size() >= 2 && lines.front() == "&" && lines.back() == "%" &&
                          std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == '!'; });
        return Assert(m_check++, good, (m_mode + ": " + what + " should succeed, got " + LateJoined(lines)).c_str());
    }

    // The command of a feature at X: a point at Z 10, or a line scan of two nominals.
    static std::string FeatureCommand(double x, bool scan)
    {
        std::ostringstream text;
        if (scan)
            text << "ScanOnLine(" << x << ",0,10, " << x + 1 << ",0,10, 0,0,1, 1)";
        else
            text << "PtMeas(X(" << x << "), Y(0), Z(10), IJK(0,0,1))";
        return text.str();
    }

    // The server's data for a feature found `deviation` along its normal.
    static std::string FeatureData(double x, bool scan, double deviation)
    {
        std::ostringstream text;
        text << "# ";
        if (scan)
            text << x << ",0," << 10 + deviation + TIP << ",0,0,1," << TIP << "," << x + 1 << ",0,"
                 << 10 + deviation + TIP << ",0,0,1," << TIP;
        else
            text << "X(" << x << "), Y(0), Z(" << 10 + deviation + TIP << "), IJK(0,0,1), ER(" << TIP << ")";
        return text.str();
    }

    // The command is served: acknowledged, its data, completed.
    void Serve(const std::string& tag, double x, bool scan, double deviation, std::vector<std::string>& got)
    {
        m_link->Response(tag + " &", got);
        m_link->Response(tag + " " + FeatureData(x, scan, deviation), got);
        m_link->Response(tag + " %", got);
    }

    // The Z values the client read in the tag's data lines.
    static std::vector<double> DataZ(const std::vector<std::string>& lines)
    {
        std::vector<double> values;
        for (const std::string& line : lines)
        {
            if (line.empty() || line[0] != '#')
                continue;
            if (line.find("Z(") != std::string::npos)
            {
                values.push_back(LateField(line, "Z"));
                continue;
            }
            std::vector<double> numbers;
            std::istringstream in(line.substr(1));
            for (std::string value; std::getline(in, value, ',');)
                numbers.push_back(std::atof(value.c_str()));
            for (size_t at = 0; at + 7 <= numbers.size(); at += 7)
                values.push_back(numbers[at + 2]);
        }
        return values;
    }

    // Under the tag after the abort: exactly the new command's acknowledgement, its data with
    // the expected Z for each nominal, and one completion.
    void CheckAnswer(const std::string& what, const std::vector<std::string>& lines, double z, bool scan)
    {
        const std::vector<double> values = DataZ(lines);
        bool good = values.size() == (scan ? 2u : 1u) &&
                    std::count(lines.begin(), lines.end(), std::string("%")) == 1 &&
                    std::count(lines.begin(), lines.end(), std::string("&")) == 1 &&
                    std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == '!'; });
        for (double value : values)
            good = good && std::fabs(value - z) < 1e-4;
        std::ostringstream expected;
        expected << m_mode << ": " << what << ": the new command's own answer with Z " << z << " expected, got "
                 << LateJoined(lines);
        Assert(m_check++, good, expected.str().c_str());
    }

    // A master of three features is learnt with the second aborted, then a part is measured
    // with the second aborted again; each time the client sends under the aborted tag at once
    // (the retry of the aborted feature, or the next feature) and the server still sends the
    // row's late lines for the aborted command first.
    void LateLines(const LateRow& row, bool next, bool scan)
    {
        const std::string what = std::string(scan ? "a scan" : "a point") + " aborted, then " +
                                 (next ? "the next command" : "its retry") +
                                 " under its tag at once, the server sending " + row.what + " for the aborted one";
        const std::string name = "Late" + std::to_string(++m_sequence);
        Succeeded(Own("00004", "YQCompare(State(Reset), Action(Reset))"), what + ": the reset");
        Succeeded(Own("00005", "YQCompare(State(Master), Action(Start), Name(" + name + "))"), what + ": master start");
        const double masterDeviation[] = {0.1, 0.2, 0.3};
        const double x[] = {0.0, 10.0, 20.0};
        std::vector<std::string> got;
        // The first feature is learnt.
        m_link->Command("00010 " + FeatureCommand(x[0], scan), got);
        Serve("00010", x[0], scan, masterDeviation[0], got);
        // The second is aborted, and the client sends under its tag at once.
        const int sent = next ? 2 : 1;
        m_link->Command("00011 " + FeatureCommand(x[1], scan), got);
        m_link->Response("00011 &", got);
        m_link->Response(LATE_STOP, got);
        m_link->Settle(got);
        got.clear();
        m_link->Command("00011 " + FeatureCommand(x[sent], scan), got);
        for (const std::string& line : row.lines)
            m_link->Response("00011 " + line, got);
        Serve("00011", x[sent], scan, masterDeviation[sent], got);
        m_link->Settle(got);
        CheckAnswer(what + " in the master run", Of(got, "00011"), 10 + masterDeviation[sent] + TIP, scan);
        got.clear();
        // The master's missing feature, and the End.
        const int last = next ? 1 : 2;
        m_link->Command("00012 " + FeatureCommand(x[last], scan), got);
        Serve("00012", x[last], scan, masterDeviation[last], got);
        m_link->Settle(got);
        Succeeded(Own("00013", "YQCompare(Action(End))"), what + ": the master end");
        // The master's measurements stand in the order of their places, whatever order the
        // retry came in.
        const std::vector<double> z = LateMasterZ(m_masters + "/" + name + ".mst");
        std::vector<double> expected;
        for (const double deviation : masterDeviation)
            for (int k = 0; k < (scan ? 2 : 1); ++k)
                expected.push_back(10 + deviation + TIP);
        bool same = z.size() == expected.size();
        for (size_t k = 0; same && k < z.size(); ++k)
            same = std::fabs(z[k] - expected[k]) < 1e-4;
        Assert(m_check++, same,
               (m_mode + ": " + what + ": the saved master keeps the points measured, not the aborted one's, got " +
                ReadText(m_masters + "/" + name + ".mst"))
                   .c_str());

        // The part: the second feature aborted again, the client sends under its tag at once.
        Succeeded(Own("00014", "YQCompare(State(Measure), Action(Start))"), what + ": measure start");
        const double partDeviation = 0.05;
        m_link->Command("00020 " + FeatureCommand(x[0], scan), got);
        Serve("00020", x[0], scan, partDeviation, got);
        m_link->Command("00021 " + FeatureCommand(x[1], scan), got);
        m_link->Response("00021 &", got);
        m_link->Response(LATE_STOP, got);
        m_link->Settle(got);
        got.clear();
        m_link->Command("00021 " + FeatureCommand(x[sent], scan), got);
        for (const std::string& line : row.lines)
            m_link->Response("00021 " + line, got);
        Serve("00021", x[sent], scan, partDeviation, got);
        m_link->Settle(got);
        // Corrected with its own master point: the part's deviation less the master's.
        CheckAnswer(what + " in the measure run", Of(got, "00021"), 10 + partDeviation - masterDeviation[sent] + TIP,
                    scan);
        got.clear();
        m_link->Command("00022 " + FeatureCommand(x[last], scan), got);
        Serve("00022", x[last], scan, partDeviation, got);
        m_link->Settle(got);
        CheckAnswer(what + ": the part's last command", Of(got, "00022"),
                    10 + partDeviation - masterDeviation[last] + TIP, scan);
        Succeeded(Own("00023", "YQCompare(Action(End))"), what + ": measure end");
    }

    // A master run of two points is started under the name, its first point (0.1 off) learnt.
    void StartMasterOfTwo(const std::string& what, const std::string& name, std::vector<std::string>& got)
    {
        Succeeded(Own("00004", "YQCompare(State(Reset), Action(Reset))"), what + ": the reset");
        Succeeded(Own("00005", "YQCompare(State(Master), Action(Start), Name(" + name + "))"), what + ": master start");
        m_link->Command("00010 " + FeatureCommand(0.0, false), got);
        Serve("00010", 0.0, false, 0.1, got);
    }

    // The master run of two points ends, saved with both (0.1 and 0.2 off).
    void EndMasterOfTwo(const std::string& what, const std::string& name)
    {
        Succeeded(Own("00013", "YQCompare(Action(End))"), what + ": the master end");
        const std::vector<double> z = LateMasterZ(m_masters + "/" + name + ".mst");
        Assert(m_check++,
               z.size() == 2 && std::fabs(z[0] - (10.1 + TIP)) < 1e-4 && std::fabs(z[1] - (10.2 + TIP)) < 1e-4,
               (m_mode + ": " + what + ": the saved master keeps both points, got " +
                ReadText(m_masters + "/" + name + ".mst"))
                   .c_str());
    }

    // A move (no command the comparator measures with) is aborted in a master run; the client
    // sends the next point under its tag at once and the server still sends the row's late
    // lines for the move (a move has no data) before it serves the point: the point is
    // answered with its own value only and the master is saved with it.
    void AbortedMove(const LateRow& row)
    {
        if (std::any_of(row.lines.begin(), row.lines.end(), [](const std::string& l) { return l[0] == '#'; }))
            return;
        const std::string what =
            std::string("a move aborted, then a point under its tag at once, the server sending ") + row.what +
            " for the move";
        const std::string name = "Move" + std::to_string(++m_sequence);
        std::vector<std::string> got;
        StartMasterOfTwo(what, name, got);
        m_link->Command("00011 GoTo(X(10), Y(0), Z(30))", got);
        m_link->Response("00011 &", got);
        m_link->Response(LATE_STOP, got);
        m_link->Settle(got);
        got.clear();
        m_link->Command("00011 " + FeatureCommand(10.0, false), got);
        for (const std::string& line : row.lines)
            m_link->Response("00011 " + line, got);
        Serve("00011", 10.0, false, 0.2, got);
        m_link->Settle(got);
        CheckAnswer(what, Of(got, "00011"), 10 + 0.2 + TIP, false);
        EndMasterOfTwo(what, name);
    }

    // A command the comparator does not measure with (a move, a query) is aborted before the
    // server acknowledged it; the client sends the next point under its tag at once. The
    // server's acknowledgement that may still come could not be told from the point's: the
    // point is refused naming the tag, nothing of it reaches the server, and the server's late
    // lines for the aborted command never reach the client. Once the server has ended it, the
    // point under the tag is taken and answered with its own value, and the master keeps it.
    void UnacknowledgedCommand(const UnacknowledgedRow& row)
    {
        const std::string what =
            std::string("a ") + row.what + " aborted before its acknowledgement, then a point under its tag at once";
        const std::string name = "Unacknowledged" + std::to_string(++m_sequence);
        std::vector<std::string> got;
        StartMasterOfTwo(what, name, got);
        m_link->Command(std::string("00011 ") + row.command, got);
        m_link->Response(LATE_STOP, got);
        m_link->Settle(got);
        got.clear();
        const bool sentAtOnce = m_link->Command("00011 " + FeatureCommand(10.0, false), got);
        const std::vector<std::string> refusal = Of(got, "00011");
        Assert(m_check++,
               !sentAtOnce &&
                   std::any_of(refusal.begin(), refusal.end(),
                               [](const std::string& l) { return l.find("2018") != std::string::npos; }) &&
                   std::none_of(refusal.begin(), refusal.end(), [](const std::string& l) { return l[0] == '#'; }),
               (m_mode + ": " + what + ": the point should be refused 2018 and not sent, got " + LateJoined(refusal) +
                (sentAtOnce ? "and it was sent" : ""))
                   .c_str());
        got.clear();
        if (sentAtOnce)
        {
            // Served as the program took it: the aborted command's lines first.
            for (const std::string& line : row.late)
                m_link->Response("00011 " + line, got);
            Serve("00011", 10.0, false, 0.2, got);
            m_link->Settle(got);
            got.clear();
        }
        else
        {
            for (const std::string& line : row.late)
                m_link->Response("00011 " + line, got);
            m_link->Settle(got);
            Assert(m_check++, Of(got, "00011").empty(),
                   (m_mode + ": " + what + ": the aborted command's late lines should not reach the client, got " +
                    LateJoined(Of(got, "00011")))
                       .c_str());
            got.clear();
            Assert(m_check++, m_link->Command("00011 " + FeatureCommand(10.0, false), got),
                   (m_mode + ": " + what + ": the point should be sent once the server ended the aborted command")
                       .c_str());
            Serve("00011", 10.0, false, 0.2, got);
            m_link->Settle(got);
            CheckAnswer(what + ", sent again once the server ended it", Of(got, "00011"), 10 + 0.2 + TIP, false);
        }
        EndMasterOfTwo(what, name);
    }

    // A point aborted before the server acknowledged it, and the server never acknowledges or
    // ends it: a command under its tag is refused while the server may still send its lines,
    // and taken again, with a row, once the server has sent nothing for it for 10 s.
    void CheckUnendedTag()
    {
        const std::string what = "a point aborted before its acknowledgement, the server never ending it";
        Succeeded(Own("00004", "YQCompare(State(Reset), Action(Reset))"), what + ": the reset");
        Succeeded(Own("00005", "YQCompare(State(Master), Action(Start), Name(Unended))"), what + ": master start");
        std::vector<std::string> got;
        m_link->Command("00030 " + FeatureCommand(0.0, false), got);
        m_link->Response(LATE_STOP, got);
        m_link->Settle(got);
        got.clear();
        const bool sentAtOnce = m_link->Command("00030 " + FeatureCommand(0.0, false), got);
        const std::vector<std::string> refusal = Of(got, "00030");
        Assert(m_check++,
               !sentAtOnce && std::any_of(refusal.begin(), refusal.end(),
                                          [](const std::string& l) { return l.find("2018") != std::string::npos; }),
               (m_mode + ": " + what + ": a command under its tag at once should be refused 2018, got " +
                LateJoined(refusal))
                   .c_str());
        // Tried again each half second for a generous while.
        bool sent = false;
        for (int tries = 0; tries < 120 && !sent; ++tries)
        {
            got.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            sent = m_link->Command("00030 " + FeatureCommand(0.0, false), got);
        }
        got.clear();
        if (sent)
            Serve("00030", 0.0, false, 0.1, got);
        m_link->Settle(got);
        Assert(m_check++, sent, (m_mode + ": " + what + ": the tag should be taken again in time").c_str());
        CheckAnswer(what + ": the command under the tag taken again", Of(got, "00030"), 10 + 0.1 + TIP, false);
        Succeeded(Own("00031", "YQCompare(Action(End))"), what + ": the master end");
        Assert(m_check++, m_program->WaitOutput("Tag 00030 taken again", vekGaugeCycle::WAIT_MS),
               (m_mode + ": " + what + ": a row should say the tag was taken again").c_str());
    }

    // A master of one point at X; the value the client reads for a part point found at
    // `deviation` in a measure run against the named master (loaded by `load`).
    double MeasurePart(const std::string& load, double deviation, const std::string& what)
    {
        Succeeded(Own("00030", "YQCompare(State(Reset), Action(Reset))"), what + ": the reset");
        const std::vector<std::string> loaded = Own("00031", load);
        Succeeded(loaded, what + ": " + load);
        Succeeded(Own("00032", "YQCompare(State(Measure), Action(Start))"), what + ": measure start");
        std::vector<std::string> got;
        m_link->Command("00033 " + FeatureCommand(0.0, false), got);
        Serve("00033", 0.0, false, deviation, got);
        m_link->Settle(got);
        Succeeded(Own("00034", "YQCompare(Action(End))"), what + ": measure end");
        const std::vector<double> z = DataZ(Of(got, "00033"));
        return z.size() == 1 ? z[0] : std::nan("");
    }

    void LearnMaster(const std::string& name, double deviation, bool located = false, bool reset = true)
    {
        if (reset)
            Succeeded(Own("00040", "YQCompare(State(Reset), Action(Reset))"), "the reset before " + name);
        Succeeded(Own("00041", "YQCompare(State(Master), Action(Start), Name(" + name + ")" +
                                   (located ? ", SetCsyTransformation(PartCsy, 0,0,0,0,0,0))" : ")")),
                  "master start " + name);
        std::vector<std::string> got;
        m_link->Command("00042 " + FeatureCommand(0.0, false), got);
        Serve("00042", 0.0, false, deviation, got);
        m_link->Settle(got);
        Succeeded(Own("00043", "YQCompare(Action(End))"), "master end " + name);
    }

    // Part.v1 and Part.v2 are two masters in two files; a file that may hold another master
    // is not loaded under a name it was not saved under.
    void CheckMasterNames()
    {
        LearnMaster("Part.v1", 0.1);
        LearnMaster("Part.v2", 0.3);
        Assert(m_check++,
               std::filesystem::exists(m_masters + "/Part.v1.mst") &&
                   std::filesystem::exists(m_masters + "/Part.v2.mst"),
               (m_mode + ": masters Part.v1 and Part.v2 should be saved in files of their own").c_str());
        const double v1 = MeasurePart("YQCompare(State(Master), Action(Load), Name(Part.v1))", 0.2, "Part.v1");
        const double v2 = MeasurePart("YQCompare(State(Master), Action(Load), Name(Part.v2))", 0.2, "Part.v2");
        std::ostringstream text;
        text << m_mode << ": a part 0.2 off compared with Part.v1 (0.1) and Part.v2 (0.3): Z " << 10.1 + TIP << " and "
             << 9.9 + TIP << " expected, got " << v1 << " and " << v2;
        Assert(m_check++, std::fabs(v1 - (10.1 + TIP)) < 1e-4 && std::fabs(v2 - (9.9 + TIP)) < 1e-4,
               text.str().c_str());
        // Old.mst may hold Old or, saved under the earlier rule, any name Old.<x>: Old.v3, a
        // name never saved, is refused with the reason; the file loads under its own name.
        LearnMaster("Old", 0.15);
        Succeeded(Own("00030", "YQCompare(State(Reset), Action(Reset))"), "the reset before Old.v3");
        const std::vector<std::string> refused = Own("00031", "YQCompare(State(Master), Action(Load), Name(Old.v3))");
        Assert(m_check++,
               std::any_of(refused.begin(), refused.end(),
                           [](const std::string& l)
                           {
                               return l.find("2015") != std::string::npos &&
                                      l.find("Master file not found: Old.v3, Old.mst holds a master of another name") !=
                                          std::string::npos &&
                                      l.find("load it as Old") != std::string::npos;
                           }),
               (m_mode + ": loading Old.v3, never saved, beside Old.mst should be refused naming why, got " +
                LateJoined(refused))
                   .c_str());
        // That refusal reads no file and changes nothing: after a load that left no master,
        // a run's refusal still names that load, not the refusal behind it.
        Own("00047", "YQCompare(State(Master), Action(Load), Name(Gone))");
        Own("00048", "YQCompare(State(Master), Action(Load), Name(Old.v3))");
        const std::vector<std::string> none = Own("00049", "YQCompare(State(Measure), Action(Start))");
        Assert(m_check++,
               std::any_of(none.begin(), none.end(),
                           [](const std::string& l)
                           {
                               return l.find("No Master Data present: the last load left none, Failed to locate "
                                             "file: Gone") != std::string::npos;
                           }),
               (m_mode +
                ": a measure run after loading Gone, then refusing Old.v3, should be refused naming the "
                "load of Gone, got " +
                LateJoined(none))
                   .c_str());
        const double old = MeasurePart("YQCompare(State(Master), Action(Load), Name(Old))", 0.2, "Old");
        std::ostringstream oldText;
        oldText << m_mode << ": Old.mst loads as Old: Z " << 10.05 + TIP << " expected, got " << old;
        Assert(m_check++, std::fabs(old - (10.05 + TIP)) < 1e-4, oldText.str().c_str());
        // A Load with an empty name is refused for the name it lacks, and the master loaded stays.
        const std::vector<std::string> unnamed = Own("00044", "YQCompare(State(Master), Action(Load), Name())");
        Assert(
            m_check++,
            std::any_of(unnamed.begin(), unnamed.end(),
                        [](const std::string& l)
                        {
                            return l.find("2004") != std::string::npos &&
                                   l.find("Name() is required when Loading a Master") != std::string::npos;
                        }),
            (m_mode + ": a master Load with an empty name should be refused for the name, got " + LateJoined(unnamed))
                .c_str());
        Succeeded(Own("00045", "YQCompare(State(Measure), Action(Start))"),
                  "a measure run after a Load refused for its empty name, with Old still loaded");
        Succeeded(Own("00046", "YQCompare(Action(End))"), "the measure run's end after the refused Load");
        // Names differ by their letter case: a suffix "MST" or "Mst" is part of the name, and
        // its master never takes the file of the name without it.
        for (const SuffixCaseRow& row : SUFFIX_CASE_ROWS)
        {
            LearnMaster(row.first, 0.1);
            LearnMaster(row.second, 0.3);
            const double first = MeasurePart(
                "YQCompare(State(Master), Action(Load), Name(" + std::string(row.first) + "))", 0.2, row.first);
            const double second = MeasurePart(
                "YQCompare(State(Master), Action(Load), Name(" + std::string(row.second) + "))", 0.2, row.second);
            std::ostringstream caseText;
            caseText << m_mode << ": a part 0.2 off compared with " << row.first << " (0.1) and " << row.second
                     << " (0.3): Z " << 10.1 + TIP << " and " << 9.9 + TIP << " expected, got " << first << " and "
                     << second;
            Assert(m_check++, std::fabs(first - (10.1 + TIP)) < 1e-4 && std::fabs(second - (9.9 + TIP)) < 1e-4,
                   caseText.str().c_str());
        }
    }

    // A master Load with File(...) loads the calibration: the part reads as with the
    // calibration loaded on its own, not as without one.
    void CheckLoadWithCalibration()
    {
        LearnMaster("Calibrated", 0.0, true);
        WriteText(m_masters + "/Calibrated.cal",
                  "<Sequence name=\"Calibrated\">\n<Record type=\"PtMeas\" label=\"1\">\n"
                  "<Point><X>0</X><Y>0</Y><Z>10.6</Z><ER>0.5</ER></Point>\n"
                  "</Record>\n</Sequence>\n");
        const double plain =
            MeasurePart("YQCompare(State(Master), Action(Load), Name(Calibrated))", 0.2, "no calibration");
        Succeeded(Own("00050", "YQCompare(State(Reset), Action(Reset))"), "the reset");
        Succeeded(Own("00051", "YQCompare(State(Master), Action(Load), Name(Calibrated))"), "the master load");
        Succeeded(Own("00052", "YQCompare(State(Calibrate), Action(Load), File(Calibrated.cal))"),
                  "the calibration load");
        Succeeded(Own("00053", "YQCompare(State(Measure), Action(Start))"), "measure start");
        std::vector<std::string> got;
        m_link->Command("00054 " + FeatureCommand(0.0, false), got);
        Serve("00054", 0.0, false, 0.2, got);
        m_link->Settle(got);
        Succeeded(Own("00055", "YQCompare(Action(End))"), "measure end");
        const std::vector<double> alone = DataZ(Of(got, "00054"));
        const double calibrated = alone.size() == 1 ? alone[0] : std::nan("");
        const double both =
            MeasurePart("YQCompare(State(Master), Action(Load), Name(Calibrated), File(Calibrated.cal))", 0.2,
                        "the master loaded with its calibration");
        std::ostringstream text;
        text << m_mode << ": a master Load naming the calibration file should load it: Z " << calibrated
             << " (calibrated) expected, not " << plain << " (uncalibrated), got " << both;
        Assert(m_check++, std::fabs(calibrated - plain) > 1e-4 && std::fabs(both - calibrated) < 1e-4,
               text.str().c_str());
    }

    // Old.mst (one point, Z 10.65 measured) with its Z given by an entity of the document's
    // own type: the part reads as against Old; an entity naming a file is refused.
    void CheckEntityMaster()
    {
        const std::string old = ReadText(m_masters + "/Old.mst");
        const size_t declaration = old.find("?>");
        const size_t measured = old.find("<Measured>");
        const size_t z = measured == std::string::npos ? std::string::npos : old.find("<Z>", measured);
        const size_t zEnd = z == std::string::npos ? std::string::npos : old.find("</Z>", z);
        if (!Assert(m_check++, declaration != std::string::npos && zEnd != std::string::npos,
                    ("the master Old.mst should hold a measured Z: " + old).c_str()))
            return;
        const std::string value = old.substr(z + 3, zEnd - z - 3);
        auto withEntity = [&](const std::string& entity)
        {
            return old.substr(0, declaration + 2) + "\n<!DOCTYPE Master [" + entity + "]>" +
                   old.substr(declaration + 2, z + 3 - declaration - 2) + "&v;" + old.substr(zEnd);
        };
        WriteText(m_masters + "/Entity.mst", withEntity("<!ENTITY v \"" + value + "\">"));
        WriteText(m_masters + "/secret.txt", value);
        WriteText(m_masters + "/External.mst", withEntity("<!ENTITY v SYSTEM \"secret.txt\">"));
        const double expected = MeasurePart("YQCompare(State(Master), Action(Load), Name(Old))", 0.2, "Old");
        const double entity = MeasurePart("YQCompare(State(Master), Action(Load), Name(Entity))", 0.2, "Entity");
        std::ostringstream text;
        text << m_mode << ": a master whose Z is the internal entity v (" << value << ") should load as Old: Z "
             << expected << " expected, got " << entity;
        Assert(m_check++, std::isfinite(expected) && std::fabs(entity - expected) < 1e-4, text.str().c_str());
        Succeeded(Own("00035", "YQCompare(State(Reset), Action(Reset))"), "the reset");
        const std::vector<std::string> external =
            Own("00036", "YQCompare(State(Master), Action(Load), Name(External))");
        Assert(m_check++,
               LateJoined(external).find("! Error(3, 2015, ") != std::string::npos &&
                   LateJoined(external).find(value) == std::string::npos,
               (m_mode + ": a master whose entity names a file should be refused without reading it, got " +
                LateJoined(external))
                   .c_str());
    }

    // After a full Reset and a Load the gauge holds no alignment: an alignment point is told so.
    void CheckNoAlignment()
    {
        Succeeded(Own("00060", "YQCompare(State(Reset), Action(Reset))"), "the reset");
        Succeeded(Own("00061", "YQCompare(State(Master), Action(Align))"), "master alignment");
        std::vector<std::string> got;
        m_link->Command("00062 PtMeas(X(50), Y(50), Z(0), IJK(0,0,1))", got);
        m_link->Response("00062 &\r\n00062 # X(50), Y(50), Z(0.5), IJK(0,0,1), ER(0.5)\r\n00062 %", got);
        m_link->Settle(got);
        Succeeded(Own("00063", "YQCompare(Action(End))"), "master alignment end");
        LearnMaster("Aligned", 0.1, false, false);
        Succeeded(Own("00064", "YQCompare(State(Reset), Action(Reset))"), "the full reset");
        Succeeded(Own("00065", "YQCompare(State(Master), Action(Load), Name(Aligned))"), "the master load");
        Succeeded(Own("00066", "YQCompare(State(Measure), Action(Start))"), "measure start");
        got.clear();
        m_link->Command("00067 PtMeas(X(50), Y(50), Z(0), IJK(0,0,1))", got);
        m_link->Response("00067 &\r\n00067 # X(50), Y(50), Z(0.5), IJK(0,0,1), ER(0.5)\r\n00067 %", got);
        m_link->Settle(got);
        const std::vector<std::string> lines = Of(got, "00067");
        const std::string all = LateJoined(lines);
        Assert(m_check++,
               all.find("! Error(3, 2019, \"Nominal definition differs from Master; the gauge holds no alignment") !=
                       std::string::npos &&
                   DataZ(lines).empty(),
               ("gauge: an alignment point after a full Reset and a Load should be told the gauge holds no alignment, "
                "got " +
                all)
                   .c_str());
        Succeeded(Own("00068", "YQCompare(Action(End))"), "measure end");
    }

    // The gauge's part: alignment points A1 and A2 (reported as measured), points P and Q
    // (compared with their master points).
    struct PartCommand
    {
        const char* command;
        double x;
        bool aligned;
    };
    static constexpr PartCommand PART[] = {{"PtMeas(X(50), Y(0), Z(10), IJK(0,0,1))", 50, true},
                                           {"PtMeas(X(60), Y(0), Z(10), IJK(0,0,1))", 60, true},
                                           {"PtMeas(X(0), Y(0), Z(10), IJK(0,0,1))", 0, false},
                                           {"PtMeas(X(10), Y(0), Z(10), IJK(0,0,1))", 10, false}};
    static constexpr double PART_MASTER = 0.1;

    std::string ServerPoint(double x, double deviation)
    {
        std::ostringstream text;
        text << "# X(" << x << "), Y(0), Z(" << 10 + deviation + TIP << "), IJK(0,0,1), ER(" << TIP << ")";
        return text.str();
    }

    // The part's command's answer: as measured for an alignment point, else corrected.
    void CheckPartAnswer(const std::string& what, const std::vector<std::string>& lines, int which, double deviation)
    {
        const double z = 10 + TIP + deviation - (PART[which].aligned ? 0.0 : PART_MASTER);
        CheckAnswer(what, lines, z, false);
    }

    void CheckPartRetries()
    {
        Succeeded(Own("00070", "YQCompare(State(Reset), Action(Reset))"), "the reset");
        Succeeded(Own("00071", "YQCompare(State(Master), Action(Align))"), "master alignment");
        std::vector<std::string> got;
        for (int i = 0; i < 2; ++i)
        {
            const std::string tag = "0007" + std::to_string(2 + i);
            m_link->Command(tag + " " + PART[i].command, got);
            m_link->Response(tag + " &\r\n" + tag + " " + ServerPoint(PART[i].x, 0.0) + "\r\n" + tag + " %", got);
            m_link->Settle(got);
        }
        Succeeded(Own("00074", "YQCompare(Action(End))"), "master alignment end");
        Succeeded(Own("00075", "YQCompare(State(Master), Action(Start), Name(Parts))"), "master start");
        for (int i = 2; i < 4; ++i)
        {
            const std::string tag = "0007" + std::to_string(4 + i);
            m_link->Command(tag + " " + PART[i].command, got);
            m_link->Response(tag + " &\r\n" + tag + " " + ServerPoint(PART[i].x, PART_MASTER) + "\r\n" + tag + " %",
                             got);
            m_link->Settle(got);
        }
        Succeeded(Own("00079", "YQCompare(Action(End))"), "master end");
        Succeeded(Own("00080", "YQCompare(State(Measure), Action(Start))"), "measure start");
        int tag = 100;
        auto next = [&tag]()
        {
            char text[16];
            std::snprintf(text, sizeof text, "%05d", tag++);
            return std::string(text);
        };
        // How the part's last command fails at the server, then it is measured again.
        const char* const failures[] = {"no touch", "no data", "E0000"};
        for (const char* failure : failures)
        {
            const std::string what = std::string("gauge: the part's last command failed (") + failure + ")";
            for (int i = 0; i < 3; ++i)
            {
                const std::string t = next();
                got.clear();
                m_link->Command(t + " " + PART[i].command, got);
                m_link->Response(t + " &\r\n" + t + " " + ServerPoint(PART[i].x, 0.2) + "\r\n" + t + " %", got);
                m_link->Settle(got);
                CheckPartAnswer(what + ": command " + std::to_string(i + 1), Of(got, t), i, 0.2);
            }
            const std::string failed = next();
            got.clear();
            m_link->Command(failed + " " + PART[3].command, got);
            m_link->Response(failed + " &", got);
            if (std::string(failure) == "no touch")
                m_link->Response(
                    failed + " ! Error(3, 1003, \"No touch\", \"Machine in Error State\")\r\n" + failed + " %", got);
            else if (std::string(failure) == "no data")
                m_link->Response(failed + " %", got);
            else
                m_link->Response(LATE_STOP, got);
            m_link->Settle(got);
            const std::string retry = next();
            got.clear();
            m_link->Command(retry + " " + PART[3].command, got);
            m_link->Response(retry + " &\r\n" + retry + " " + ServerPoint(PART[3].x, 0.2) + "\r\n" + retry + " %", got);
            m_link->Settle(got);
            CheckPartAnswer(what + ", then measured again", Of(got, retry), 3, 0.2);
        }
        // An E0000 aborts the queued rest of a part: each command is measured again.
        {
            std::vector<std::string> tags;
            for (int i = 0; i < 4; ++i)
                tags.push_back(next());
            got.clear();
            for (int i = 0; i < 4; ++i)
                m_link->Command(tags[i] + " " + PART[i].command, got);
            for (const std::string& t : tags)
                m_link->Response(t + " &", got);
            m_link->Response(LATE_STOP, got);
            m_link->Settle(got);
            for (int i = 0; i < 4; ++i)
            {
                const std::string t = next();
                got.clear();
                m_link->Command(t + " " + PART[i].command, got);
                m_link->Response(t + " &\r\n" + t + " " + ServerPoint(PART[i].x, 0.3) + "\r\n" + t + " %", got);
                m_link->Settle(got);
                CheckPartAnswer("gauge: the part's command " + std::to_string(i + 1) +
                                    " aborted in the queue by an E0000, measured again",
                                Of(got, t), i, 0.3);
            }
        }
        // Two parts in one write: the server acknowledges every command, then measures them in
        // order; each is answered as in its own part.
        {
            std::vector<std::string> tags;
            std::string write;
            for (int part = 0; part < 2; ++part)
                for (const PartCommand& command : PART)
                {
                    tags.push_back(next());
                    write += tags.back() + " " + command.command + "\r\n";
                }
            got.clear();
            m_link->Command(write.substr(0, write.size() - 2), got);
            m_link->Settle(got);
            for (const std::string& t : tags)
                m_link->Response(t + " &", got);
            for (size_t i = 0; i < tags.size(); ++i)
                m_link->Response(
                    tags[i] + " " + ServerPoint(PART[i % 4].x, i < 4 ? 0.2 : 0.4) + "\r\n" + tags[i] + " %", got);
            m_link->Settle(got);
            for (size_t i = 0; i < tags.size(); ++i)
                CheckPartAnswer("gauge: two parts in one write, part " + std::to_string(i / 4 + 1) + " command " +
                                    std::to_string(i % 4 + 1),
                                Of(got, tags[i]), static_cast<int>(i % 4), i < 4 ? 0.2 : 0.4);
        }
        Succeeded(Own("00081", "YQCompare(Action(End))"), "measure end");
    }
};

VEK_REGISTER_UTEST(OrvaneComparatorLateLinesTest);
