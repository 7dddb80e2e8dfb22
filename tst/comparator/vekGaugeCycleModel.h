#pragma once
// The gauge cycle against a reference model: the real comparator plug-in (qoIPPCompare, gauge
// mode) behind the real plug-in host, a scripted I++ server in this file, and a model of what
// every measuring command must be answered, written here from the gauge's promise and not
// from its code. Each seed learns a master (alignment points, points with unit and non-unit
// directions, line scans of several lengths; sometimes saved and loaded again), then measures
// parts with random steps: server failures (no touch, no data, errors of severity 1 to 3 (a
// warning with blanks after its commas or none), an
// error midway through a scan, a scan whose points all lie past its end), emergency stops
// (E0000) with lines the server still sends for the aborted command (its data, its error, its
// completion or nothing), also after the client sent a new command under the aborted tag at
// once (a retry, or the next command where one tag serves every command), a move aborted so
// with the next measuring command sent under its tag at once, stops that abort commands the
// server had not yet acknowledged (one alone, or those queued behind the open one in a write)
// with the client sending under such a tag before and after the server's late lines for it
// (refused 2018 while the server may still answer, where the link refuses so), retries under the
// same and a new tag, extra and repeated commands, several commands in one write (also
// running into the next part, and with the run's End behind them), Resets of the run and full
// Resets with the master loaded again (the gauge then holds no alignment), and sessions that
// end (the client's run ends; the operator's run goes on). The master run fails too: its
// commands fail at the server and are measured again, and a run whose failed command is not
// measured again is refused at End and saves nothing; every saved master is read back and
// its measured points checked against the model. Commands in one write are answered as they would be one at a time: one sent
// behind a part whose slots are all taken waits for the next part, and an End waits for the
// commands before it.
//
// The promise: every data line a client gets for a measuring command of a measure run is
// that command's server value corrected with the master point of the same nominal; an
// alignment point is reported as the server measured it; any other command gets an error
// line and no data; one sent under a tag the server may still answer for gets its
// acknowledgement, the refusal 2018 and its completion, and is not sent; no line the server
// sends for an aborted command reaches a later command under its tag. A failing seed prints its steps; the seeds of the faults once found stay
// in KEPT_SEEDS.

#include "../link/OrvaneLinkTestKit.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekzolProxyMGR.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vekGaugeCycle
{

constexpr double TIP = 0.5;
// Sequences of the randomized run; each learns its master and measures a few parts.
constexpr int SEQUENCES = 3000;
// Seeds of faults found once: each stays a case.
constexpr unsigned KEPT_SEEDS[] = {1, 2, 3, 7, 11, 1004, 1157};

struct Vec
{
    double x = 0, y = 0, z = 0;
};

inline Vec Add(Vec a, Vec b, double k)
{
    return {a.x + k * b.x, a.y + k * b.y, a.z + k * b.z};
}

inline Vec Unit(Vec v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

// One measuring command of the master: a point or a line scan, its nominals and their normal
// as the client spells it.
struct Feature
{
    bool scan = false;
    Vec start;         // the point, or the scan's start
    double length = 0; // a scan's length along X, nominals every millimetre
    Vec direction;     // as sent, not normalised
    std::string Command() const
    {
        char text[200];
        if (!scan)
            std::snprintf(text, sizeof text, "PtMeas(X(%g), Y(%g), Z(%g), IJK(%g,%g,%g))", start.x, start.y, start.z,
                          direction.x, direction.y, direction.z);
        else
            std::snprintf(text, sizeof text, "ScanOnLine(%g,%g,%g, %g,%g,%g, %g,%g,%g, 1)", start.x, start.y, start.z,
                          start.x + length, start.y, start.z, direction.x, direction.y, direction.z);
        return text;
    }
    std::vector<Vec> Nominals() const
    {
        std::vector<Vec> points;
        const int n = scan ? static_cast<int>(length) + 1 : 1;
        for (int k = 0; k < n; ++k)
            points.push_back({start.x + k, start.y, start.z});
        return points;
    }
};

// What the server does with a command.
enum class Outcome
{
    Good,
    Warning, // an error of severity 1 before the data: the command goes on
    NoTouch, // severity 3 error, then completion
    NoData,  // acknowledged and completed without data
    MidScan, // part of the data, a severity 2 error, completion
    Abort,   // an emergency stop (E0000) while it is open, then its stale lines
    Beyond   // a scan's points all past its end: none pairs a nominal
};

inline const char* OutcomeName(Outcome outcome)
{
    static const char* const names[] = {"good",           "warning", "no touch",      "no data",
                                        "error mid-scan", "E0000",   "beyond the end"};
    return names[static_cast<int>(outcome)];
}

// A command sent to the host, as the test knows it.
struct Sent
{
    int tag = 0;
    std::string text;
    bool measuring = false;
    const Feature* feature = nullptr;
    double deviation = 0; // where the server finds the surface along the normal
    Outcome outcome = Outcome::Good;
    // The model's verdict: Compared (corrected data), Raw (as measured: an alignment point),
    // Refused (an error line and no data), Other (not a measuring command of a run).
    enum class Expect
    {
        Other,
        Compared,
        Raw,
        Refused
    } expect = Expect::Other;
    double masterDeviation = 0;
    bool aborted = false;           // ended by an emergency stop: the E0000 line is its error
    bool acknowledged = false;      // the server sent its `&`
    // Sent under the tag of a command the stop aborted before the server acknowledged it, while
    // the server had not ended it: refused 2018 and not sent.
    bool tagInUse = false;
    std::vector<std::string> lines; // what the clients got under its tag while it was current
};

// The reference model of the gauge cycle (independent of the comparator's code).
class CycleModel
{
public:
    std::vector<const Feature*> alignment;
    std::vector<const Feature*> measured;
    std::vector<double> masterDeviation;

    enum class Slot
    {
        Open,
        Good,
        Failed
    };
    struct Entry
    {
        Slot slot;
        Sent* command;
    };
    std::vector<Entry> aligns;
    std::vector<Entry> places;
    // Commands sent behind a part whose slots are all taken and not all settled: sent one at
    // a time they would come once it has ended, so they take their places in the next part.
    std::vector<Sent*> waiting;
    bool running = false;

    void StartRun()
    {
        running = true;
        aligns.clear();
        places.clear();
    }
    void EndRun() { running = false; }

    bool PartTaken() const { return aligns.size() == alignment.size() && places.size() == measured.size(); }
    bool HasOpen() const
    {
        for (const std::vector<Entry>* list : {&aligns, &places})
            for (const Entry& entry : *list)
                if (entry.slot == Slot::Open)
                    return true;
        return false;
    }

    // A measuring command arrives: where it goes decides what it will be answered.
    // Answers the entry it took, or null (refused at its completion, no place).
    Entry* Arrive(Sent& command)
    {
        if (!running)
            return nullptr;
        if (!waiting.empty() || (PartTaken() && HasOpen()))
        {
            waiting.push_back(&command);
            command.expect = Sent::Expect::Refused; // until it has its place
            return nullptr;
        }
        // A part whose commands all ended, some failed, stays for their retries; any other
        // command begins the next part.
        if (PartTaken() && HasFailed() && !RetriesFailed(command))
        {
            aligns.clear();
            places.clear();
        }
        for (Entry& entry : aligns)
            if (entry.slot == Slot::Failed && Same(entry.command->feature, command.feature))
                return Take(entry, command, Sent::Expect::Raw);
        if (aligns.size() < alignment.size())
        {
            if (alignment[aligns.size()] != command.feature)
                return Refuse(command);
            aligns.push_back({Slot::Open, nullptr});
            return Take(aligns.back(), command, Sent::Expect::Raw);
        }
        for (size_t p = 0; p < places.size(); ++p)
            if (places[p].slot == Slot::Failed && measured[p] == command.feature)
            {
                command.masterDeviation = masterDeviation[p];
                return Take(places[p], command, Sent::Expect::Compared);
            }
        if (places.size() < measured.size() && measured[places.size()] == command.feature)
        {
            command.masterDeviation = masterDeviation[places.size()];
            places.push_back({Slot::Open, nullptr});
            return Take(places.back(), command, Sent::Expect::Compared);
        }
        return Refuse(command);
    }

    // The command's server lines are all in (failed: the server ended it without data): its
    // slot is settled. A point of a part whose alignment failed is not compared.
    void Complete(Sent& command, bool serverFailed)
    {
        for (std::vector<Entry>* list : {&aligns, &places})
            for (Entry& entry : *list)
                if (entry.command == &command && entry.slot == Slot::Open)
                {
                    const bool failed = serverFailed || (list == &places && AlignmentFailed());
                    entry.slot = failed ? Slot::Failed : Slot::Good;
                    if (failed)
                        command.expect = Sent::Expect::Refused;
                    return;
                }
        if (command.expect != Sent::Expect::Other)
            command.expect = Sent::Expect::Refused;
    }

    void Advance()
    {
        if (!running || aligns.size() < alignment.size() || places.size() < measured.size())
            return;
        for (const std::vector<Entry>* list : {&aligns, &places})
            for (const Entry& entry : *list)
                if (entry.slot == Slot::Open)
                    return;
        if (!HasFailed())
        {
            aligns.clear();
            places.clear();
        }
        std::vector<Sent*> next;
        next.swap(waiting);
        for (Sent* command : next)
            Arrive(*command);
    }

    // Every open command ended without the server.
    void AbortOpen()
    {
        for (std::vector<Entry>* list : {&aligns, &places})
            for (Entry& entry : *list)
                if (entry.slot == Slot::Open)
                {
                    entry.slot = Slot::Failed;
                    entry.command->expect = Sent::Expect::Refused;
                    entry.command->aborted = true;
                }
        for (Sent* command : waiting)
        {
            command->expect = Sent::Expect::Refused;
            command->aborted = true;
        }
        waiting.clear();
    }

    bool HasFailed() const
    {
        for (const std::vector<Entry>* list : {&aligns, &places})
            for (const Entry& entry : *list)
                if (entry.slot == Slot::Failed)
                    return true;
        return false;
    }

    // The command measures a failed alignment command or failed place of the part again.
    bool RetriesFailed(const Sent& command) const
    {
        for (const Entry& entry : aligns)
            if (entry.slot == Slot::Failed && Same(entry.command->feature, command.feature))
                return true;
        for (size_t p = 0; p < places.size(); ++p)
            if (places[p].slot == Slot::Failed && measured[p] == command.feature)
                return true;
        return false;
    }

    bool AlignmentFailed() const
    {
        return std::any_of(aligns.begin(), aligns.end(), [](const Entry& e) { return e.slot == Slot::Failed; });
    }

private:
    static bool Same(const Feature* a, const Feature* b) { return a == b; }
    static Entry* Take(Entry& entry, Sent& command, Sent::Expect expect)
    {
        entry.slot = Slot::Open;
        entry.command = &command;
        command.expect = expect;
        return &entry;
    }
    static Entry* Refuse(Sent& command)
    {
        command.expect = Sent::Expect::Refused;
        return nullptr;
    }
};

// The value a client must read for a point of a command: as measured, or corrected.
inline Vec Expected(const Sent& command, const Vec& nominal)
{
    const Vec normal = Unit(command.feature->direction);
    const double along =
        command.deviation + TIP - (command.expect == Sent::Expect::Compared ? command.masterDeviation : 0.0);
    return Add(nominal, normal, along);
}

// The numbers of a client data line: named fields or a bare list, 7 values a point.
inline std::vector<Vec> PointsOf(const std::string& line)
{
    std::vector<double> values;
    std::string text = line.substr(line.find('#') + 1);
    for (char& c : text)
        if (c == '(' || c == ')' || c == ',' || (c >= 'A' && c <= 'Z'))
            c = ' ';
    std::istringstream in(text);
    for (double value; in >> value;)
        values.push_back(value);
    std::vector<Vec> points;
    for (size_t at = 0; at + 7 <= values.size(); at += 7)
        points.push_back({values[at], values[at + 1], values[at + 2]});
    return points;
}

// How a sequence reaches the gauge: what a client sends and the server answers, and the
// lines the client gets back (added to `got` as they come).
class Link
{
public:
    virtual ~Link() = default;
    // Empty when the gauge is ready, else why not.
    virtual std::string Open() = 0;
    // A client's command line with its tag; true when it went on to the server.
    virtual bool Command(const std::string& line, std::vector<std::string>& got) = 0;
    virtual void Response(const std::string& line, std::vector<std::string>& got) = 0;
    // The client's session ends (the client leaves); with the operator's run, that run goes on.
    virtual void EndSession(bool operatorRun) = 0;
    // Whether an operator's run can be on while clients come and go.
    virtual bool HasOperatorRun() const { return true; }
    // Everything the gauge has sent so far has reached the client.
    virtual void Settle(std::vector<std::string>&) {}
    // Whether a command under the tag of one a stop aborted before the server acknowledged it is
    // refused while the server may still answer the aborted one (the program's link does so).
    virtual bool RefusesUnendedTags() const { return false; }
};

// The real plug-in behind the real host, in this process.
class HostLink : public Link
{
public:
    std::string Open() override
    {
        return m_host.Load(VEK_COMPARE_PLUGIN)
                   ? std::string()
                   : std::string("the plug-in did not load: ") + m_host.GetLoadError().GetString();
    }
    bool Command(const std::string& line, std::vector<std::string>& got) override
    {
        vekStringArray responses;
        vekStringArray messages;
        const vekzolVerdict verdict = m_host.ProcessCommand(vekString((line + "\r\n").c_str()), responses, messages);
        // Otherwise what it answers is the line towards the server.
        if (verdict == vekzolVerdict::Answered)
            Add(responses, got);
        return verdict != vekzolVerdict::Answered;
    }
    void Response(const std::string& line, std::vector<std::string>& got) override
    {
        vekStringArray responses;
        vekStringArray messages;
        const vekzolVerdict verdict = m_host.ProcessResponse(vekString((line + "\r\n").c_str()), responses, messages);
        if (verdict != vekzolVerdict::Swallowed && responses.GetCount() == 0)
            responses.Add(vekString(line.c_str()));
        Add(responses, got);
    }
    void EndSession(bool operatorRun) override { m_host.ResetSession(operatorRun); }

private:
    vekzolProxyMGR m_host;
    static void Add(const vekStringArray& lines, std::vector<std::string>& got)
    {
        for (int i = 0; i < lines.GetCount(); ++i)
            got.emplace_back(lines[i]->GetString());
    }
};

class Sequence
{
public:
    Sequence(unsigned seed, const std::string& masters, Link& link)
        : m_link(link), m_random(seed), m_extra(seed ^ 0x9e3779b9u), m_more(seed ^ 0x85ebca6bu),
          m_moves(seed ^ 0xc2b2ae35u), m_unacked(seed ^ 0x27d4eb2fu), m_seed(seed), m_masters(masters)
    {
    }

    // Runs the sequence; empty when every answer was right, else what went wrong.
    std::string Run()
    {
        const std::string opened = m_link.Open();
        if (!opened.empty())
            return "seed " + std::to_string(m_seed) + ": " + opened;
        Setup();
        const int parts = 2 + Pick(3);
        for (int step = 0; step < parts * 6 && m_failure.empty(); ++step)
        {
            RandomStep();
            EndUnended();
            // What came for the step's tags is theirs before a tag is used again.
            Settle();
        }
        Drain();
        Settle();
        CheckAll();
        return m_failure.empty() ? std::string() : m_failure + "\nsteps:\n" + m_log;
    }

private:
    Link& m_link;
    std::mt19937 m_random;
    // Choices added since seeds were kept, drawn apart so a kept seed keeps its steps.
    std::mt19937 m_extra;
    // Choices added later still (late lines under a reused tag, Resets, failing master runs).
    std::mt19937 m_more;
    // Choices added after those (moves an emergency stop aborts).
    std::mt19937 m_moves;
    // Choices added after those (stops before the server's acknowledgement, and stops that abort
    // the commands queued behind the open one in a write).
    std::mt19937 m_unacked;
    // Commands a stop aborted before the server acknowledged them, not yet followed to their end.
    std::vector<Sent*> m_unended;
    // The command the client sent under an aborted command's tag before the server's late
    // lines for it; null when none.
    Sent* m_reused = nullptr;
    // Whether the client may send a command under an aborted tag at once.
    bool m_mayReuse = true;
    unsigned m_seed;
    std::string m_masters;
    std::string m_log;
    std::string m_failure;
    std::deque<Sent> m_sent;        // every command, stable addresses
    std::deque<Sent*> m_open;       // at the server, oldest first
    std::map<int, Sent*> m_current; // the command each tag's lines belong to
    std::vector<Feature> m_features;
    std::vector<Sent*> m_failedCommands; // measuring commands to retry
    CycleModel m_model;
    int m_nextTag = 10;

    int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    double Deviation() { return 0.01 * (Pick(41) - 20); }
    int More(int n) { return static_cast<int>(m_more() % static_cast<unsigned>(n)); }
    double MoreDeviation() { return 0.01 * (More(41) - 20); }

    void Note(const std::string& text) { m_log += "  " + text + "\n"; }
    void Fail(const std::string& text)
    {
        if (m_failure.empty())
            m_failure = "seed " + std::to_string(m_seed) + ": " + text;
    }

    Vec Direction()
    {
        static const Vec directions[] = {{0, 0, 1}, {0, 0, 2}, {1, 1, 0}, {0.6, 0, 0.8}, {0, 0.707, 0.707}, {0, 0, -1}};
        return directions[Pick(6)];
    }

    void Setup()
    {
        const int alignments = Pick(3);
        const int points = 1 + Pick(3);
        const bool reload = alignments == 0 && Pick(2) == 0;
        m_features.reserve(static_cast<size_t>(alignments + points + 1));
        for (int i = 0; i < alignments; ++i)
            m_features.push_back({false, {50.0 + 10 * i, 50.0, 0}, 0, Direction()});
        for (int i = 0; i < points; ++i)
        {
            const bool scan = Pick(3) == 0;
            m_features.push_back(
                {scan, {10.0 * i, 20.0 + i, 0}, scan ? 1.0 + Pick(4) : 0, scan ? Vec{0, 0, 1} : Direction()});
        }
        // A point no master holds.
        m_features.push_back({false, {-30, -30, 0}, 0, {0, 0, 1}});
        for (int i = 0; i < alignments; ++i)
            m_model.alignment.push_back(&m_features[static_cast<size_t>(i)]);
        for (int i = 0; i < points; ++i)
            m_model.measured.push_back(&m_features[static_cast<size_t>(alignments + i)]);

        Own("StartSession()");
        Own("OnPtMeasReport(X(), Y(), Z(), IJK(), ER())");
        Own("OnScanReport(X(), Y(), Z(), IJK(), ER())");
        if (alignments > 0)
        {
            Own("YQCompare(State(Master), Action(Align))");
            for (int i = 0; i < alignments; ++i)
                Measure(m_model.alignment[static_cast<size_t>(i)], Outcome::Good, 0.0);
            Own("YQCompare(Action(End))");
        }
        const std::string name = "Cycle" + std::to_string(m_seed);
        if (More(4) == 0)
            FailedMasterRun(name);
        Own("YQCompare(State(Master), Action(Start), Name(" + name + "))");
        for (const Feature* feature : m_model.measured)
        {
            const double deviation = Deviation();
            m_model.masterDeviation.push_back(deviation);
            if (More(3) == 0)
                m_model.masterDeviation.back() = FailThenRetry(feature, deviation);
            else
                Measure(feature, Outcome::Good, deviation);
        }
        Own("YQCompare(Action(End))");
        m_failedCommands.clear();
        CheckMasterFile(name);
        if (reload)
        {
            Own("YQCompare(State(Reset), Action(Reset))");
            Own("YQCompare(State(Master), Action(Load), Name(" + name + "))");
        }
        StartMeasure();
    }

    // A master run whose command fails at the server and is not measured again: its End is
    // refused and no file is written.
    void FailedMasterRun(const std::string& name)
    {
        Own("YQCompare(State(Master), Action(Start), Name(" + name + "))");
        const Outcome outcomes[] = {Outcome::NoTouch, Outcome::NoData, Outcome::Abort};
        m_mayReuse = false;
        Measure(m_model.measured.front(), outcomes[More(3)], MoreDeviation());
        m_mayReuse = true;
        Settle();
        Sent& end = Send("YQCompare(Action(End))", nullptr, Outcome::Good, 0.0);
        ServeAll();
        Settle();
        const bool refused =
            std::any_of(end.lines.begin(), end.lines.end(),
                        [](const std::string& line) { return line.compare(0, 16, "! Error(3, 2019,") == 0; });
        if (!refused)
            Fail("a master run whose command failed should be refused at End, got " + Joined(end.lines));
        if (std::ifstream(MasterPath(name)).good())
            Fail("a master run refused at End should save no file: " + MasterPath(name));
        m_failedCommands.clear();
    }

    // A master command that fails at the server, then is measured again (under its tag or a
    // new one, or sent at once under the aborted tag); the deviation the master keeps.
    double FailThenRetry(const Feature* feature, double deviation)
    {
        const Outcome outcomes[] = {Outcome::NoTouch, Outcome::NoData, Outcome::Abort, Outcome::Warning};
        const Outcome outcome = outcomes[More(4)];
        Measure(feature, outcome, MoreDeviation());
        if (outcome == Outcome::Warning)
            return m_sent.back().deviation;
        if (m_reused != nullptr)
        {
            const double kept = m_reused->deviation;
            m_reused = nullptr;
            ServeAll();
            return kept;
        }
        const int tag = More(2) == 0 ? m_sent.back().tag : 0;
        // The client retries once it has read the failure.
        Settle();
        Send(feature->Command(), feature, Outcome::Good, deviation, tag);
        ServeAll();
        return deviation;
    }

    std::string MasterPath(const std::string& name) const { return m_masters + "/" + name + ".mst"; }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& line : lines)
            all += line + " | ";
        return all;
    }

    // The saved master holds each measured point where the model put it: its nominal moved
    // along its normal by the deviation of the command that filled its place.
    void CheckMasterFile(const std::string& name)
    {
        std::ifstream in(MasterPath(name));
        std::ostringstream text;
        text << in.rdbuf();
        const std::string file = text.str();
        std::vector<Vec> saved;
        for (size_t at = 0; (at = file.find("<Measured>", at)) != std::string::npos; ++at)
        {
            Vec point;
            double* axes[] = {&point.x, &point.y, &point.z};
            const char* const tags[] = {"<X>", "<Y>", "<Z>"};
            for (int axis = 0; axis < 3; ++axis)
            {
                const size_t value = file.find(tags[axis], at);
                *axes[axis] = value == std::string::npos ? std::nan("") : std::atof(file.c_str() + value + 3);
            }
            saved.push_back(point);
        }
        std::vector<Vec> expected;
        for (size_t p = 0; p < m_model.measured.size(); ++p)
        {
            const Feature& feature = *m_model.measured[p];
            for (const Vec& nominal : feature.Nominals())
                expected.push_back(Add(nominal, Unit(feature.direction), m_model.masterDeviation[p] + TIP));
        }
        bool same = saved.size() == expected.size();
        for (size_t k = 0; same && k < saved.size(); ++k)
            same = std::fabs(saved[k].x - expected[k].x) < 1e-4 && std::fabs(saved[k].y - expected[k].y) < 1e-4 &&
                   std::fabs(saved[k].z - expected[k].z) < 1e-4;
        if (!same)
        {
            std::ostringstream why;
            why << "the saved master " << MasterPath(name) << " holds " << saved.size() << " measured points, "
                << expected.size() << " expected:";
            for (size_t k = 0; k < std::max(saved.size(), expected.size()); ++k)
            {
                why << " [";
                if (k < saved.size())
                    why << saved[k].x << " " << saved[k].y << " " << saved[k].z;
                why << " / ";
                if (k < expected.size())
                    why << expected[k].x << " " << expected[k].y << " " << expected[k].z;
                why << "]";
            }
            Fail(why.str());
        }
    }

    // A Reset of the run, or a full Reset with the master loaded again (the gauge then holds
    // no alignment: the part is measured without one); the next part starts afresh.
    void ResetStep()
    {
        ServeAll();
        if (More(2) == 0)
        {
            Note("(reset of the measure run)");
            Own("YQCompare(State(Measure), Action(Reset))");
        }
        else
        {
            Note("(full reset, the master loaded again)");
            Own("YQCompare(State(Reset), Action(Reset))");
            Own("YQCompare(State(Master), Action(Load), Name(Cycle" + std::to_string(m_seed) + "))");
            m_model.alignment.clear();
        }
        m_model.waiting.clear();
        StartMeasure();
    }

    void StartMeasure()
    {
        Own("YQCompare(State(Measure), Action(Start))");
        m_model.StartRun();
    }

    // A command of the setup, one at a time, whose answer must be a plain success.
    void Own(const std::string& text)
    {
        Sent& command = Send(text, nullptr, Outcome::Good, 0.0);
        ServeAll();
        Settle();
        CheckSucceeded(command);
    }

    void CheckSucceeded(const Sent& command)
    {
        const std::string& text = command.text;
        const std::vector<std::string>& lines = command.lines;
        const bool good = !lines.empty() && lines.front() == "&" && lines.back() == "%" &&
                          std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == '!'; });
        if (!good)
        {
            std::string got;
            for (const std::string& line : lines)
                got += line + " | ";
            Fail(text + " should succeed, got " + got);
        }
    }

    // A measuring command, served at once.
    void Measure(const Feature* feature, Outcome outcome, double deviation)
    {
        Sent& command = Send(feature->Command(), feature, outcome, deviation);
        if (m_model.running)
            m_model.Arrive(command);
        ServeAll();
    }

    Sent& Send(const std::string& text, const Feature* feature, Outcome outcome, double deviation, int tag = 0)
    {
        Sent& command = m_sent.emplace_back();
        command.tag = tag != 0 ? tag : m_nextTag++;
        command.text = text;
        command.feature = feature;
        command.measuring = feature != nullptr;
        command.outcome = outcome;
        command.deviation = deviation;
        m_current[command.tag] = &command;
        char line[32];
        std::snprintf(line, sizeof line, "%05d ", command.tag);
        Note(std::string(line) + text +
             (feature != nullptr
                  ? std::string(" [") + OutcomeName(outcome) + ", deviation " + std::to_string(deviation) + "]"
                  : std::string()));
        std::vector<std::string> got;
        const bool forwarded = m_link.Command(line + text, got);
        Deliver(got);
        if (forwarded)
            m_open.push_back(&command);
        return command;
    }

    void Settle()
    {
        std::vector<std::string> got;
        m_link.Settle(got);
        Deliver(got);
    }

    void Deliver(const std::vector<std::string>& lines)
    {
        for (std::string line : lines)
        {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            if (line.compare(0, 5, "E0000") == 0)
                continue;
            const auto current = m_current.find(vekzolProxyMGR::ParseTag(vekString(line.c_str())));
            if (current != m_current.end() && line.size() > 6)
                current->second->lines.push_back(line.substr(6));
        }
    }

    void ServerLine(const std::string& line)
    {
        std::vector<std::string> got;
        m_link.Response(line, got);
        Deliver(got);
    }

    std::string Data(const Sent& command, size_t first, size_t count)
    {
        const std::vector<Vec> nominals = command.feature->Nominals();
        const Vec normal = Unit(command.feature->direction);
        std::string text;
        char value[200];
        for (size_t k = first; k < first + count && k < nominals.size(); ++k)
        {
            Vec point = Add(nominals[k], normal, command.deviation + TIP);
            if (command.outcome == Outcome::Beyond)
                point.x += command.feature->length + 5.0;
            if (!command.feature->scan)
                std::snprintf(value, sizeof value, "X(%.6f), Y(%.6f), Z(%.6f), IJK(%.6f,%.6f,%.6f), ER(%.6f)", point.x,
                              point.y, point.z, normal.x, normal.y, normal.z, TIP);
            else
                std::snprintf(value, sizeof value, "%s%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f", text.empty() ? "" : ",",
                              point.x, point.y, point.z, normal.x, normal.y, normal.z, TIP);
            text += value;
        }
        return text;
    }

    // The server answers its oldest open command.
    void ServeOne()
    {
        Sent& command = *m_open.front();
        m_open.pop_front();
        char tag[8];
        std::snprintf(tag, sizeof tag, "%05d", command.tag);
        const std::string prefix = std::string(tag) + " ";
        ServerLine(prefix + "&");
        command.acknowledged = true;
        bool failed = false;
        if (command.feature == nullptr)
            ServerLine(prefix + "%");
        else
        {
            const size_t n = command.feature->Nominals().size();
            switch (command.outcome)
            {
            case Outcome::Beyond:
                ServerLine(prefix + "# " + Data(command, 0, n));
                ServerLine(prefix + "%");
                failed = true;
                break;
            case Outcome::Good:
            case Outcome::Warning:
                // A warning with blanks between its fields, or none (every other tag).
                if (command.outcome == Outcome::Warning)
                    ServerLine(prefix + (command.tag % 2 == 0 ? "! Error(1, 0005, \"Low battery\", \"Warning\")"
                                                              : "! Error(1,0005,\"Low battery\",\"Warning\")"));
                ServerLine(prefix + "# " + Data(command, 0, n));
                ServerLine(prefix + "%");
                break;
            case Outcome::NoTouch:
                ServerLine(prefix + "! Error(3, 1003, \"No touch\", \"Machine in Error State\")");
                ServerLine(prefix + "%");
                failed = true;
                break;
            case Outcome::NoData:
                ServerLine(prefix + "%");
                failed = true;
                break;
            case Outcome::MidScan:
                ServerLine(prefix + "# " + Data(command, 0, (n + 1) / 2));
                ServerLine(prefix + "! Error(2, 1004, \"Scan stopped\", \"Machine in Error State\")");
                ServerLine(prefix + "%");
                failed = true;
                break;
            case Outcome::Abort:
                command.aborted = true;
                EmergencyStop();
                ReuseAbortedTag(command);
                // The server still sends what it had of the aborted command.
                LateLines(command, prefix, n);
                failed = true;
                break;
            }
        }
        if (command.feature != nullptr)
        {
            m_model.Complete(command, failed);
            if (failed || command.expect == Sent::Expect::Refused)
                m_failedCommands.push_back(&command);
        }
        m_model.Advance();
    }

    // The server's emergency stop: every command open at the server is aborted with it.
    void EmergencyStop()
    {
        ServerLine("E0000 ! Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")");
        m_model.AbortOpen();
        for (Sent* other : m_open)
        {
            other->aborted = true;
            if (other->measuring)
                m_failedCommands.push_back(other);
            if (!other->acknowledged)
                m_unended.push_back(other);
        }
        m_open.clear();
    }

    // Sometimes the client sends a command under the aborted tag at once, before the server's
    // late lines for the aborted one: a retry of it, or (in a measure run, where one tag may
    // serve every command) the next command.
    void ReuseAbortedTag(const Sent& aborted)
    {
        m_reused = nullptr;
        if (More(2) != 0 || !m_mayReuse)
            return;
        const Feature* feature = !m_model.running || More(2) == 0 ? aborted.feature : NextFeature();
        Note("(at once under the aborted tag)");
        // At once once it has read the stop.
        Settle();
        Sent& reused = Send(feature->Command(), feature, Outcome::Good, MoreDeviation(), aborted.tag);
        if (m_model.running)
            m_model.Arrive(reused);
        m_reused = &reused;
    }

    // What the server still sends for an aborted command: its data and completion (the issue
    // that showed the fault), its completion, its error and completion, its error, or nothing.
    void LateLines(const Sent& command, const std::string& prefix, size_t n)
    {
        switch (More(5))
        {
        case 0:
            ServerLine(prefix + "# " + Data(command, 0, n));
            ServerLine(prefix + "%");
            break;
        case 1: ServerLine(prefix + "%"); break;
        case 2:
            ServerLine(prefix + "! Error(3, 0500, \"Emergency stop\", \"Machine in Error State\")");
            ServerLine(prefix + "%");
            break;
        case 3: ServerLine(prefix + "! Error(3, 0500, \"Emergency stop\", \"Machine in Error State\")"); break;
        default: break;
        }
    }

    void ServeAll()
    {
        while (!m_open.empty())
            ServeOne();
    }

    // The feature the model expects next (so most steps move the cycle on).
    const Feature* NextFeature()
    {
        if (m_model.aligns.size() < m_model.alignment.size())
            return m_model.alignment[m_model.aligns.size()];
        if (m_model.places.size() < m_model.measured.size())
            return m_model.measured[m_model.places.size()];
        return m_model.measured.front();
    }

    Outcome RandomOutcome(const Feature* feature)
    {
        const int roll = Pick(20);
        if (roll < 12)
            return Outcome::Good;
        static const Outcome failures[] = {Outcome::Warning, Outcome::NoTouch, Outcome::NoData,
                                           Outcome::MidScan, Outcome::Abort,   Outcome::Beyond};
        const Outcome outcome = failures[Pick(6)];
        const bool scanOnly = outcome == Outcome::MidScan || outcome == Outcome::Beyond;
        return scanOnly && !feature->scan ? Outcome::NoTouch : outcome;
    }

    // Sometimes a command is still at the server when the session ends: it is lost with it.
    void MaybeLeaveOpen()
    {
        if (Pick(2) != 0)
            return;
        const Feature* feature = NextFeature();
        Sent& command = Send(feature->Command(), feature, Outcome::Good, Deviation());
        command.aborted = true;
        if (m_model.running)
            m_model.Arrive(command);
    }

    // A move (no command the gauge measures with) aborted by an emergency stop after its
    // acknowledgement; the client sends the next command under the move's tag at once, and the
    // server still sends what it had of the move (a move has no data) before it serves that one.
    void AbortedMove()
    {
        Note("(a move aborted, the next command under its tag at once)");
        Sent& move = Send("GoTo(X(0), Y(0), Z(50))", nullptr, Outcome::Good, 0.0);
        char tag[8];
        std::snprintf(tag, sizeof tag, "%05d", move.tag);
        const std::string prefix = std::string(tag) + " ";
        ServerLine(prefix + "&");
        move.acknowledged = true;
        EmergencyStop();
        Settle();
        const Feature* feature = NextFeature();
        Sent& next = Send(feature->Command(), feature, Outcome::Good, Deviation(), move.tag);
        if (m_model.running)
            m_model.Arrive(next);
        switch (m_moves() % 4)
        {
        case 0: ServerLine(prefix + "%"); break;
        case 1:
            ServerLine(prefix + "! Error(3, 0500, \"Emergency stop\", \"Machine in Error State\")");
            ServerLine(prefix + "%");
            break;
        case 2: ServerLine(prefix + "! Error(3, 0500, \"Emergency stop\", \"Machine in Error State\")"); break;
        default: break;
        }
        ServeAll();
    }

    void RandomStep()
    {
        if (m_moves() % 16 == 0)
        {
            AbortedMove();
            return;
        }
        if (m_link.RefusesUnendedTags() && m_unacked() % 8 == 0)
        {
            UnacknowledgedAbort();
            return;
        }
        if (More(12) == 0)
        {
            ResetStep();
            return;
        }
        const int roll = Pick(20);
        if (roll < 9)
        {
            const Feature* feature = NextFeature();
            Measure(feature, RandomOutcome(feature), Deviation());
        }
        else if (roll < 12 && !m_failedCommands.empty())
        {
            // A retry of a failed command, under its tag or a new one.
            Sent* failed = m_failedCommands[static_cast<size_t>(Pick(static_cast<int>(m_failedCommands.size())))];
            const bool sameTag = Pick(2) == 0;
            Sent& retry = Send(failed->text, failed->feature, Outcome::Good, Deviation(), sameTag ? failed->tag : 0);
            if (m_model.running)
                m_model.Arrive(retry);
            ServeAll();
        }
        else if (roll < 13)
            Measure(&m_features.back(), Outcome::Good, Deviation()); // a command the master lacks
        else if (roll < 14)
            Measure(m_model.measured[static_cast<size_t>(Pick(static_cast<int>(m_model.measured.size())))],
                    Outcome::Good,
                    Deviation()); // a repeated or out-of-turn command
        else if (roll < 17)
        {
            // The rest of the part in one write, then the server's answers.
            Note("(one write)");
            const int count = 1 + Pick(3);
            std::vector<const Feature*> batch;
            CycleModel preview = m_model;
            for (int i = 0; i < count; ++i)
            {
                const Feature* feature = NextFeatureOf(preview);
                batch.push_back(feature);
                Sent probe;
                probe.feature = feature;
                preview.Arrive(probe);
                for (auto* list : {&preview.aligns, &preview.places})
                    for (auto& entry : *list)
                        if (entry.command == &probe)
                            entry.slot = CycleModel::Slot::Good;
                preview.Advance();
            }
            // Sometimes the run's End in the same write: it ends the run once the commands
            // before it have ended, as if it came after them.
            const bool withEnd = m_extra() % 3 == 0;
            for (size_t i = 0; i < batch.size(); ++i)
            {
                const Feature* feature = batch[i];
                Outcome outcome = RandomOutcome(feature);
                // A stop while commands of the write wait at the server behind the open one
                // aborts them too, before the server acknowledged them (an End in the write
                // would be answered at the stop, ahead of the commands the client sends then).
                if (!withEnd && i + 1 < batch.size() && m_unacked() % 3 == 0)
                    outcome = Outcome::Abort;
                else if (outcome == Outcome::Abort)
                    outcome = Outcome::NoTouch;
                Sent& command = Send(feature->Command(), feature, outcome, Deviation());
                if (m_model.running)
                    m_model.Arrive(command);
            }
            Sent* end = nullptr;
            if (withEnd)
                end = &Send("YQCompare(Action(End))", nullptr, Outcome::Good, 0.0);
            ServeAll();
            if (end != nullptr)
            {
                Settle();
                CheckSucceeded(*end);
                m_model.EndRun();
                StartMeasure();
            }
        }
        else if (roll < 18 || !m_link.HasOperatorRun())
        {
            // The session ends: the client's run with it; the next client starts its own.
            MaybeLeaveOpen();
            Note("(session ends; the next client starts measuring)");
            m_link.EndSession(false);
            m_model.AbortOpen();
            m_open.clear();
            m_model.EndRun();
            m_failedCommands.clear();
            Own("StartSession()");
            Own("OnPtMeasReport(X(), Y(), Z(), IJK(), ER())");
            Own("OnScanReport(X(), Y(), Z(), IJK(), ER())");
            StartMeasure();
        }
        else
        {
            // The session ends under the operator's run: it goes on.
            MaybeLeaveOpen();
            Note("(session ends; the operator's run goes on)");
            m_link.EndSession(true);
            m_model.AbortOpen();
            m_open.clear();
            m_model.Advance();
            Own("StartSession()");
            Own("OnPtMeasReport(X(), Y(), Z(), IJK(), ER())");
            Own("OnScanReport(X(), Y(), Z(), IJK(), ER())");
        }
    }

    // A command the server has not acknowledged when the emergency stop comes (a measuring
    // command or a move), then what the server still sends for it.
    void UnacknowledgedAbort()
    {
        Note("(an emergency stop before the server acknowledged the command)");
        if (m_unacked() % 3 == 0)
            Send("GoTo(X(0), Y(0), Z(50))", nullptr, Outcome::Good, 0.0);
        else
        {
            const Feature* feature = NextFeature();
            Sent& command = Send(feature->Command(), feature, Outcome::Abort, UnackedDeviation());
            if (m_model.running)
                m_model.Arrive(command);
        }
        EmergencyStop();
    }

    double UnackedDeviation() { return 0.01 * (static_cast<int>(m_unacked() % 41) - 20); }

    void EndUnended()
    {
        std::vector<Sent*> unended;
        unended.swap(m_unended);
        for (Sent* aborted : unended)
            EndUnended(*aborted);
    }

    // What the server still sends for a command the stop aborted before its acknowledgement: its
    // acknowledgement and completion (with its data or not), its completion, its error and
    // completion, or nothing for a while. A command the client sends under the tag before the
    // server ended it is refused 2018 where the link says so; one sent after the late `&`, or
    // once the server ended the aborted command, is taken, and none of the aborted command's
    // lines reach it. A tag the server leaves silent is not used again (its refusal lasts a
    // time), and the server ends it before the next step.
    void EndUnended(Sent& aborted)
    {
        char tag[8];
        std::snprintf(tag, sizeof tag, "%05d", aborted.tag);
        const std::string prefix = std::string(tag) + " ";
        const int late = static_cast<int>(m_unacked() % 5);
        const int reuse = static_cast<int>(m_unacked() % 3);
        Note("(" + prefix + "aborted before its acknowledgement)");
        Settle();
        if (m_link.RefusesUnendedTags() && (reuse == 0 || late == 0))
        {
            const Feature* feature = NextFeature();
            Sent& refused = Send(feature->Command(), feature, Outcome::Good, UnackedDeviation(), aborted.tag);
            refused.tagInUse = true;
            refused.expect = Sent::Expect::Refused;
        }
        bool taken = false;
        const auto reuseNow = [&]()
        {
            // The client sends once the gauge has read the server's lines so far (the server's
            // late lines reach nothing the client can wait for).
            Settle();
            const Feature* feature = NextFeature();
            Sent& next = Send(feature->Command(), feature, Outcome::Good, UnackedDeviation(), aborted.tag);
            if (m_model.running)
                m_model.Arrive(next);
            taken = true;
        };
        switch (late)
        {
        case 1:
        case 2:
            ServerLine(prefix + "&");
            if (reuse == 1)
                reuseNow();
            if (late == 2 && aborted.feature != nullptr)
                ServerLine(prefix + "# " + Data(aborted, 0, aborted.feature->Nominals().size()));
            ServerLine(prefix + "%");
            break;
        case 3: ServerLine(prefix + "%"); break;
        case 4:
            ServerLine(prefix + "! Error(3, 0500, \"Emergency stop\", \"Machine in Error State\")");
            ServerLine(prefix + "%");
            break;
        default: break;
        }
        if (late == 0)
        {
            const Feature* feature = NextFeature();
            Measure(feature, Outcome::Good, UnackedDeviation());
            ServerLine(prefix + "%");
        }
        else if (!taken)
            reuseNow();
        ServeAll();
    }

    static const Feature* NextFeatureOf(const CycleModel& model)
    {
        if (model.aligns.size() < model.alignment.size())
            return model.alignment[model.aligns.size()];
        if (model.places.size() < model.measured.size())
            return model.measured[model.places.size()];
        return model.alignment.empty() ? model.measured.front() : model.alignment.front();
    }

    void Drain()
    {
        ServeAll();
        EndUnended();
    }

    void CheckAll()
    {
        for (const Sent& command : m_sent)
        {
            if (!m_failure.empty())
                return;
            if (!command.measuring || command.expect == Sent::Expect::Other)
                continue;
            CheckCommand(command);
        }
    }

    void CheckCommand(const Sent& command)
    {
        std::string got;
        std::vector<Vec> points;
        bool refused = false;
        for (const std::string& line : command.lines)
        {
            got += line + " | ";
            if (line[0] == '#')
            {
                const std::vector<Vec> more = PointsOf(line);
                points.insert(points.end(), more.begin(), more.end());
            }
            if (line.compare(0, 8, "! Error(") == 0 && line.compare(0, 10, "! Error(1,") != 0)
                refused = true;
        }
        char tag[8];
        std::snprintf(tag, sizeof tag, "%05d", command.tag);
        const std::string what = std::string(tag) + " " + command.text + ": ";
        if (command.tagInUse)
        {
            const std::string refusal = "! Error(3, 2018, \"Tag " + std::string(tag) + " still in use at the server";
            if (command.lines.size() != 3 || command.lines[0] != "&" ||
                command.lines[1].compare(0, refusal.size(), refusal) != 0 || command.lines[2] != "%")
                Fail(what + "the refusal " + refusal + "...\" with its acknowledgement and completion expected, got " +
                     got);
            return;
        }
        if (command.expect == Sent::Expect::Refused)
        {
            if ((!refused && !command.aborted) || !points.empty())
                Fail(what + "an error line and no data expected, got " + got);
            return;
        }
        const std::vector<Vec> nominals = command.feature->Nominals();
        if (refused || points.size() != nominals.size())
        {
            Fail(what + std::to_string(nominals.size()) +
                 (command.expect == Sent::Expect::Raw ? " measured" : " corrected") + " points expected, got " + got);
            return;
        }
        for (size_t k = 0; k < nominals.size(); ++k)
        {
            const Vec want = Expected(command, nominals[k]);
            const Vec& have = points[k];
            if (std::fabs(want.x - have.x) > 1e-4 || std::fabs(want.y - have.y) > 1e-4 ||
                std::fabs(want.z - have.z) > 1e-4)
            {
                char text[240];
                std::snprintf(text, sizeof text, "point %zu: expected %.5f %.5f %.5f, got %.5f %.5f %.5f; ", k, want.x,
                              want.y, want.z, have.x, have.y, have.z);
                Fail(what + text + got);
                return;
            }
        }
    }
};

} // namespace vekGaugeCycle
