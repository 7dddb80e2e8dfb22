// The comparator's cost as an operator meets it: a 100,001-point line scan is learnt as a
// master and then compared against it, through the comparator plug-in qoIPPCompare, and the
// same scan goes through the pass-through plug-in, in the same run. Each round runs both
// plug-ins one after the other; the figures are the medians of the rounds: processor time
// per server line and per point, wall time per scan, the comparator's processor time per scan
// point as a multiple of the pass-through's in the same round (and its added time as a
// share), and the measured process's page faults per scan point: the comparator keeps every
// point it measured (measured point, compared item, nominal), and a first touch of a page
// costs far more on some machines than on others. Two ways:
//   program   the built program as a user runs it (offscreen, its command log echoed to a
//             pipe read here), the processor time of the whole program, with a client on a
//             thread; the figure includes the log's rows and the window's repaint after the
//             scan (the repaint comes once a second whatever the line count). The comparator
//             answers with fewer, longer lines than the server sends, which saves log and
//             relay work of its own. The goal's figure.
//   loop      the proxy on this process's loop with a quiet log, and this process's client:
//             the plug-in's work against the proxy's own line handling alone. For reference.
//
//   vekComparatorProxyBench [rounds [path]]     rounds: default 9; path: program, loop or all
//                                               (default program)
//
// Each session measures two parts: the first measure run after the master was saved and the
// next one (a gauge's steady state), each figure apart.
//
// Goal: a measure run through the comparator costs the program at most 3 times the
// pass-through's processor time per scan point (program path, median of the rounds), the
// first part and the next each. Exits non-zero when either costs more.

#include "link/OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekOrvaneProgram.h"

#include <netinet/tcp.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <thread>

using namespace OrvaneLinkTestKit;

namespace {

// 0 to 10,000 mm every 0.1 mm (the step the comparator asks of the server): 100,001 points,
// sent by the simulator 200 to a line.
constexpr const char* SCAN = "ScanOnLine(0,0,0, 10000,0,0, 0,0,1, 0.1)";
constexpr int POINTS = 100001;
// The master learns as many scans as are then measured, and the measured ones run back to
// back as one timed stretch (what a scan leaves behind, the log's repaint among it, counts
// once for the stretch as it does in a session).
constexpr int SCANS = 1;

double ProcessorSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Figures
{
    double processor = 0.0; // seconds for the measured scans
    double wall = 0.0;      // seconds a scan
    int lines = 0;          // server data lines of the measured scans
    long faults = -1;       // page faults of the measured process in the measured scans
};

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// What a session measured: the first measure run after the master was learnt, where every
// point the comparator keeps lies in memory the process has not used before, and the next
// one, a gauge's steady state part after part, where the memory the run before gave back at
// its Start is used again.
struct Runs
{
    Figures first;
    Figures next;
};

// The session both paths run: a master learnt from the scans, then the same scans measured
// and compared twice (two parts); only the measured scans are timed. `exchange(tag, command)`
// sends a tagged line and answers the data lines that came back for it (negative on failure);
// `before()` and `after()` answer the measured process's processor seconds before and after
// the scans, and `faults()` its page faults so far (negative where they are not counted).
template <class Exchange, class Before, class After, class Faults>
Runs RunScans(int round, bool comparing, Exchange exchange, Before before, After after, Faults faults)
{
    // The comparator's own requests are sent only to it (the server does not know them).
    auto request = [&](int tag, const std::string& command) {
        if (comparing)
            exchange(tag, command);
    };
    exchange(1, "StartSession()");
    exchange(2, "OnScanReport(X(), Y(), Z(), IJK(), ER())");
    char start[96];
    std::snprintf(start, sizeof start, "YQCompare(State(Master), Action(Start), Name(BenchMaster%d))", round);
    request(3, start);
    for (int scan = 0; scan < SCANS; ++scan)
        exchange(10 + scan, SCAN);
    request(5, "YQCompare(Action(End))");
    auto measure = [&](int firstTag) {
        request(6, "YQCompare(State(Measure), Action(Start))");
        Figures figures;
        const double first = before();
        const long faultsBefore = faults();
        const double wall = Now();
        for (int scan = 0; scan < SCANS && figures.lines >= 0; ++scan)
        {
            const int lines = exchange(firstTag + scan, SCAN);
            figures.lines = lines < 0 ? -1 : figures.lines + lines;
        }
        figures.wall = (Now() - wall) / SCANS;
        figures.processor = after() - first;
        figures.faults = faultsBefore < 0 ? -1 : faults() - faultsBefore;
        request(8, "YQCompare(Action(End))");
        return figures;
    };
    Runs runs;
    runs.first = measure(20);
    runs.next = measure(30);
    return runs;
}

class Session
{
public:
    explicit Session(const std::string& plugin) : m_comparing(plugin == VEK_COMPARE_PLUGIN)
    {
        m_simulator.Start(FreePorts(1)[0]);
        Settings settings;
        settings.downstreamPort = m_simulator.GetPort();
        settings.plugin = plugin;
        m_proxy = std::make_unique<Proxy>(settings);
        m_client = m_proxy->Connect();
    }

    // Sends the tagged line and pumps until its "%" came back; the lines it got.
    int Exchange(int tag, const std::string& command)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%05d", tag);
        const std::string end = std::string(text) + " %\r\n";
        const size_t from = m_client->received.size();
        m_client->SendText(std::string(text) + " " + command + "\r\n");
        // Each look reads only what came since the last one, as a client reading its socket does.
        size_t looked = from;
        PumpUntil(
            [&] {
                const std::string& received = m_client->received;
                const size_t at = received.find(end, looked);
                looked = std::max(from, received.size() >= end.size() ? received.size() - end.size() + 1 : 0);
                return at != std::string::npos;
            },
            120000);
        int lines = 0;
        for (size_t at = m_client->received.find(std::string(text) + " # ", from); at != std::string::npos;
             at = m_client->received.find(std::string(text) + " # ", at + 1))
            ++lines;
        m_client->received.erase(0, m_client->received.size() > 1000000 ? m_client->received.size() : 0);
        return lines;
    }

    Runs Run(int round)
    {
        return RunScans(
            round, m_comparing, [this](int tag, const std::string& command) { return Exchange(tag, command); },
            ProcessorSeconds, ProcessorSeconds, PageFaults);
    }

private:
    bool m_comparing;
    Simulator m_simulator;
    std::unique_ptr<Proxy> m_proxy;
    std::unique_ptr<Client> m_client;
};


// The built program with the plug-in, as a user starts it, in front of a simulator of its
// own; a client on a thread runs the session while this thread reads the program's output
// as a terminal would.
class ProgramSession
{
public:
    explicit ProgramSession(const std::string& plugin)
        : m_comparing(plugin == VEK_COMPARE_PLUGIN), m_folder("comparatorbench"), m_program(m_folder)
    {
        m_simulator.Start(FreePorts(1)[0]);
        m_port = FreePorts(1)[0];
        // The program's data folder (the report schemas) beside it, as in an installation.
        std::error_code error;
        std::filesystem::create_directory_symlink(std::filesystem::path(ORVANE_PROGRAM).parent_path() / "Data",
                                                  m_folder.File("Data"), error);
        std::string configuration = vekOrvaneProgram::ProxyConfiguration(
            m_port, m_simulator.GetPort(),
            "[Comparator]\nDiagDir=" + m_folder.Path() + "\n[MasterData]\nDefaultPath=" + m_folder.Path() + "\n");
        configuration.replace(configuration.find("RETRY=0"), 7, "RETRY=0\nPlugIn1=" + plugin);
        m_folder.WriteConfiguration(configuration);
    }
    ~ProgramSession()
    {
        if (m_fd >= 0)
            close(m_fd);
        if (m_program.IsRunning())
            m_program.SignalEnded(SIGTERM);
    }

    // Zero figures when the program does not start or a command gets no completion.
    Runs Run(int round)
    {
        if (!m_program.Start({}) || !m_program.WaitOutput("Started listening", 30000))
            return {};
        m_program.WaitUntilSettled();
        Runs figures;
        std::atomic<bool> done{false};
        platform::Thread client;
        client.Start(
            [&]
            {
                if (Connect())
                    figures = RunScans(
                        round, m_comparing,
                        [this](int tag, const std::string& command) { return Exchange(tag, command); },
                        [this] { return WaitStill().end; }, [this] { return WaitStill().start; },
                        [this] { return vekOrvaneProgram::PageFaults(m_program.GetId()); });
                done = true;
            });
        // Read as a terminal reads, waking when the program writes: a program blocked on a full
        // pipe would be measured waiting, and a reader looking on a short timer would keep a
        // processor busy that the other path leaves idle.
        while (!done.load())
            m_program.DrainWhenWritten(10);
        client.Wait();
        m_program.Drain();
        return m_failed ? Runs{} : figures;
    }

private:
    // The program's processor seconds once it has done what the last answers left it: the
    // command log writes its rows after the bytes have gone, and the window repaints them
    // up to a second later (a repaint of the log costs about as much as 20 server lines).
    // Taken at the first stretch of 1.6 s in which every 200 ms the program stays under 1% of
    // a processor (at most 30 s of looking): its reading at the start of the stretch (what the
    // answers cost, their repaint included) and at its end (where the next measurement starts).
    struct Stillness
    {
        double start = -1;
        double end = -1;
    };
    Stillness WaitStill() const
    {
        constexpr int window = 200;
        constexpr int windows = 8;
        double start = vekOrvaneProgram::ProcessorSeconds(m_program.GetId());
        double last = start;
        int still = 0;
        for (int waited = 0; waited < 30000 && still < windows; waited += window)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(window));
            const double now = vekOrvaneProgram::ProcessorSeconds(m_program.GetId());
            if (now < 0 || last < 0)
                return {};
            if (now - last < window * 1e-5)
                ++still;
            else
            {
                still = 0;
                start = now;
            }
            last = now;
        }
        return {start, last};
    }

    bool Connect()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd < 0 || connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        const int one = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // A session that stops answering ends the run instead of hanging it.
        timeval limit{120, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        return true;
    }

    int Exchange(int tag, const std::string& command)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%05d", tag);
        const std::string line = std::string(text) + " " + command + "\r\n";
        const std::string end = std::string(text) + " %\r\n";
        const std::string data = std::string(text) + " # ";
        if (m_failed || send(m_fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
            return Fail();
        std::string received;
        size_t looked = 0;
        char buffer[65536];
        int lines = 0;
        for (;;)
        {
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return Fail();
            received.append(buffer, static_cast<size_t>(n));
            // Only what came since the last look is searched.
            if (received.find(end, looked) != std::string::npos)
                break;
            looked = received.size() >= end.size() ? received.size() - end.size() + 1 : 0;
        }
        for (size_t at = received.find(data); at != std::string::npos; at = received.find(data, at + 1))
            ++lines;
        return lines;
    }

    int Fail()
    {
        m_failed = true;
        return -1;
    }

    bool m_comparing;
    bool m_failed = false;
    Simulator m_simulator;
    vekOrvaneProgram::Folder m_folder;
    vekOrvaneProgram::Child m_program;
    int m_port = 0;
    int m_fd = -1;
};

} // namespace

// The medians of one path's rounds.
struct Path
{
    Path(const char* pathName, const char* pathGoal) : name(pathName), goal(pathGoal) {}

    const char* name;
    const char* goal;
    std::vector<double> compareLine, passLine, compareWall, passWall;
    std::vector<double> addedShare;   // each round's comparator against its own pass-through
    std::vector<double> multiple;     // the same, as a multiple of the pass-through's time
    std::vector<double> compareFaults, passFaults; // page faults per scan point, where counted
    int lines = 0;

    void Add(int round, const Figures& compared, const Figures& passed)
    {
        if (compared.lines <= 0 || passed.lines <= 0)
        {
            std::printf("round %d, %s: a session failed (no completion)\n", round + 1, name);
            return;
        }
        lines = passed.lines;
        compareLine.push_back(compared.processor / lines);
        passLine.push_back(passed.processor / lines);
        compareWall.push_back(compared.wall);
        passWall.push_back(passed.wall);
        addedShare.push_back(compared.processor / passed.processor - 1.0);
        multiple.push_back(compared.processor / passed.processor);
        std::printf("round %d, %s: comparator %.1f us/line (%d lines to the client), pass-through %.1f us/line (%d lines)\n",
                    round + 1, name, compared.processor / lines * 1e6, compared.lines, passed.processor / lines * 1e6,
                    passed.lines);
        if (compared.faults >= 0 && passed.faults >= 0)
        {
            compareFaults.push_back(static_cast<double>(compared.faults) / (SCANS * POINTS));
            passFaults.push_back(static_cast<double>(passed.faults) / (SCANS * POINTS));
            std::printf("round %d, %s: page faults per scan point: comparator %.3f, pass-through %.3f\n", round + 1, name,
                        static_cast<double>(compared.faults) / (SCANS * POINTS),
                        static_cast<double>(passed.faults) / (SCANS * POINTS));
        }
    }

    // False when the path has a goal and missed it (or has no figures).
    bool Report(double goalMultiple) const
    {
        if (compareLine.empty())
        {
            if (goalMultiple > 0.0)
                std::printf("\n%s: no round completed (%s: MISSED)\n", name, goal);
            return goalMultiple <= 0.0;
        }
        const double compare = Median(compareLine);
        const double pass = Median(passLine);
        std::printf("\n%s: %d scans of %d points, %d server lines a scan, %zu rounds (medians)\n", name, SCANS,
                    POINTS, lines / SCANS, compareLine.size());
        std::printf("processor per server line: comparator %.1f us, pass-through %.1f us, added %.1f us\n", compare * 1e6,
                    pass * 1e6, (compare - pass) * 1e6);
        // The share is taken within each round, where both plug-ins ran one after the other.
        std::printf("added to the pass-through's time, median of the rounds: %.0f%% (%.0f-%.0f%%)\n",
                    Median(addedShare) * 100.0, *std::min_element(addedShare.begin(), addedShare.end()) * 100.0,
                    *std::max_element(addedShare.begin(), addedShare.end()) * 100.0);
        std::printf("processor per point: comparator %.2f us, pass-through %.2f us\n",
                    compare * lines / (SCANS * POINTS) * 1e6, pass * lines / (SCANS * POINTS) * 1e6);
        std::printf("wall per scan: comparator %.1f ms, pass-through %.1f ms\n", Median(compareWall) * 1e3,
                    Median(passWall) * 1e3);
        if (!compareFaults.empty())
            std::printf("page faults per scan point: comparator %.3f, pass-through %.3f\n", Median(compareFaults),
                        Median(passFaults));
        const double times = Median(multiple);
        const bool met = goalMultiple <= 0.0 || times <= goalMultiple;
        std::printf("processor per scan point, comparator against pass-through, median of the rounds: %.2fx "
                    "(%.2f-%.2fx; %s%s)\n",
                    times, *std::min_element(multiple.begin(), multiple.end()),
                    *std::max_element(multiple.begin(), multiple.end()), goal,
                    goalMultiple <= 0.0 ? "" : met ? ": met" : ": MISSED");
        return met;
    }
};

template <class SessionType> Runs RunOnce(const char* plugin, int round)
{
    SessionType session(plugin);
    return session.Run(round);
}

int main(int argc, char** argv)
{
    platform::MessageLoop::Initialise();
    // Each round's line is out as it ends, also when the run is cut short.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string which = argc > 2 ? argv[2] : "program";
    Path loopFirst("proxy on this process's loop, first part after the master", "for reference");
    Path loopNext("proxy on this process's loop, next part", "for reference");
    Path programFirst("orvane as a user runs it, first part after the master", "goal at most 3x");
    Path programNext("orvane as a user runs it, next part", "goal at most 3x");
    for (int round = 0; round < rounds; ++round)
    {
        if (which == "all" || which == "loop")
        {
            const Runs compared = RunOnce<Session>(VEK_COMPARE_PLUGIN, round);
            const Runs passed = RunOnce<Session>(VEK_PASSTHROUGH_PLUGIN, round);
            loopFirst.Add(round, compared.first, passed.first);
            loopNext.Add(round, compared.next, passed.next);
        }
        if (which == "all" || which == "program")
        {
            const Runs compared = RunOnce<ProgramSession>(VEK_COMPARE_PLUGIN, round);
            const Runs passed = RunOnce<ProgramSession>(VEK_PASSTHROUGH_PLUGIN, round);
            programFirst.Add(round, compared.first, passed.first);
            programNext.Add(round, compared.next, passed.next);
        }
    }
    const bool loop = which == "loop";
    loopFirst.Report(0.0);
    loopNext.Report(0.0);
    const bool firstMet = loop || programFirst.Report(3.0);
    const bool nextMet = loop || programNext.Report(3.0);
    return firstMet && nextMet ? 0 : 1;
}
