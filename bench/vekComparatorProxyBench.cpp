// The comparator's cost inside the running I++ proxy: a 10,000-point line scan is learnt as a
// master and then compared against it, through the comparator plug-in qoIPPCompare, and the
// same lines go through the pass-through plug-in, in the same run. Each round runs both paths
// one after the other; the figures are the medians of the rounds: processor time of this
// process (which runs the proxy and the plug-in) per server line and per point, wall time per
// scan, and the comparator's added time per line as a share of the pass-through's.
//
//   vekComparatorProxyBench [rounds]     default 5
//
// Goal: the comparator adds at most 20% to the proxy's processor time per line.

#include "link/OrvaneLinkTestKit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

using namespace OrvaneLinkTestKit;

namespace {

// 0 to 1000 mm every 0.1 mm: 10,001 points, sent by the simulator 200 to a line.
constexpr const char* SCAN = "ScanOnLine(0,0,0, 1000,0,0, 0,0,1, 0.1)";
constexpr int POINTS = 10001;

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
    double processor = 0.0; // seconds for the measured scan
    double wall = 0.0;
    int lines = 0;          // server data lines of that scan
};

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

    // The comparator's own requests are sent only to it (the server does not know them).
    void Request(int tag, const std::string& command)
    {
        if (m_comparing)
            Exchange(tag, command);
    }

    Figures Run(int round)
    {
        Exchange(1, "StartSession()");
        Exchange(2, "OnScanReport(X(), Y(), Z(), IJK(), ER())");
        char start[96];
        std::snprintf(start, sizeof start, "YQCompare(State(Master), Action(Start), Name(BenchMaster%d))", round);
        Request(3, start);
        Exchange(4, SCAN);
        Request(5, "YQCompare(Action(End))");
        Request(6, "YQCompare(State(Measure), Action(Start))");
        Figures figures;
        const double processor = ProcessorSeconds();
        const double wall = Now();
        figures.lines = Exchange(7, SCAN);
        figures.processor = ProcessorSeconds() - processor;
        figures.wall = Now() - wall;
        Request(8, "YQCompare(Action(End))");
        return figures;
    }

private:
    bool m_comparing;
    Simulator m_simulator;
    std::unique_ptr<Proxy> m_proxy;
    std::unique_ptr<Client> m_client;
};

} // namespace

int main(int argc, char** argv)
{
    platform::MessageLoop::Initialise();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> compareLine, passLine, compareWall, passWall;
    int lines = 0;
    for (int round = 0; round < rounds; ++round)
    {
        Figures compared;
        {
            Session session(VEK_COMPARE_PLUGIN);
            compared = session.Run(round);
        }
        Figures passed;
        {
            Session session(VEK_PASSTHROUGH_PLUGIN);
            passed = session.Run(round);
        }
        lines = std::max(1, passed.lines);
        compareLine.push_back(compared.processor / lines);
        passLine.push_back(passed.processor / lines);
        compareWall.push_back(compared.wall);
        passWall.push_back(passed.wall);
        std::printf("round %d: comparator %.1f us/line (%d lines to the client), pass-through %.1f us/line (%d lines)\n",
                    round + 1, compared.processor / lines * 1e6, compared.lines, passed.processor / lines * 1e6,
                    passed.lines);
    }
    const double compare = Median(compareLine);
    const double pass = Median(passLine);
    std::printf("\n%d points, %d server lines a scan, %d rounds (medians)\n", POINTS, lines, rounds);
    std::printf("processor per server line: comparator %.1f us, pass-through %.1f us, added %.1f us (%.0f%%; goal <= 20%%)\n",
                compare * 1e6, pass * 1e6, (compare - pass) * 1e6, pass > 0.0 ? (compare - pass) / pass * 100.0 : 0.0);
    std::printf("processor per point: comparator %.2f us, pass-through %.2f us\n", compare * lines / POINTS * 1e6,
                pass * lines / POINTS * 1e6);
    std::printf("wall per scan: comparator %.1f ms, pass-through %.1f ms\n", Median(compareWall) * 1e3,
                Median(passWall) * 1e3);
    return 0;
}
