// What showing a large report costs the proxy's clients. The main window of machine type Gage
// runs in this process (offscreen) with the comparator plug-in in front of the I++ server
// simulator. A client learns a master of one scan of 100,001 points. Then a second client runs
// the short session of scripts/session.ipp through the proxy, timed from its first line to
// the completion of its last (scripts/ippclient.pl, its start included): first without a report (the baseline, median of the rounds),
// then each round started the moment View > Show Last Report is chosen, so that making and
// showing the master's report runs while the session does. The clients run on threads of
// their own; this thread is the window's, which serves the proxy.
//
//   OrvaneReportViewBench [rounds]      rounds: default 3
//
// The program's log echoes to standard output; the figures go to standard error, with the
// machine's load average beside each goal. Between rounds the loop is let settle (what a
// report shown leaves it to do, laying out its page, is done), so that each round's session
// meets only its own report.
//
// Two ways of showing the report are measured: View > Show Last Report (the plug-in writes its
// state file, then its page is made and shown) and File > Import of that state file (its page
// made and shown).
//
// A third figure: File > Import, with sessions run back to back from the moment it is chosen,
// without settling first; each round's figure is the session during which the report appeared
// (the view read it, laid out its first page, let the one before go).
//
// Goal: a session run while the report is made and shown takes at most 2 times the baseline
// (median of the rounds), each way, and so does a session run while it appears. Exits non-zero when it takes longer, or when the report
// was not shown.

#include "link/OrvaneLinkTestKit.h"
#include "OrvaneFrame.h"
#include "OrvaneIPPInterface.h"
#include "vekHtmlView.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekXMLErrorRep.h"
#include "vekMessageBox.h"
#include "vekUTestScratchFolder.h"

#include "plMessageLoop.h"
#include "plThread.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace OrvaneLinkTestKit;

namespace {

// 0 to 10,000 mm every 0.1 mm: 100,001 points.
constexpr const char* MASTER_SCAN = "ScanOnLine(0,0,0, 10000,0,0, 0,0,1, 0.1)";

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Pumps until the loop has answered ten calls in a row within 20 ms each: what a report
// shown left for the loop (laying out its page, freeing the page before) is done, so that it
// does not fall into the next round's session.
void Settle()
{
    int quick = 0;
    const double deadline = Now() + 120.0;
    while (quick < 10 && Now() < deadline)
    {
        bool answered = false;
        const double asked = Now();
        platform::MessageLoop::CallOnLoop([&answered] { answered = true; });
        platform::MessageLoop::PumpUntil([&] { return answered; }, 60000);
        quick = Now() - asked <= 0.020 ? quick + 1 : 0;
        platform::MessageLoop::PumpFor(20);
    }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A client with a blocking socket, for a thread of its own.
class BlockingClient
{
public:
    explicit BlockingClient(int port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd >= 0 && connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~BlockingClient()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    BlockingClient(const BlockingClient&) = delete;
    BlockingClient& operator=(const BlockingClient&) = delete;

    bool IsConnected() const { return m_fd >= 0; }

    // Sends "<tag> <command>" and reads until the tag's completion (or its error line when
    // no completion follows an error); false when the link failed.
    bool Exchange(const std::string& tag, const std::string& command)
    {
        const std::string line = tag + " " + command + "\r\n";
        if (send(m_fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
            return false;
        const std::string done = tag + " %";
        const std::string error = tag + " !";
        for (;;) {
            const size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                const std::string got = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                if (got.compare(0, error.size(), error) == 0)
                    m_failed = true;
                if (got.compare(0, done.size(), done) == 0)
                    return !m_failed;
                continue;
            }
            char chunk[65536];
            const ssize_t count = recv(m_fd, chunk, sizeof chunk, 0);
            if (count <= 0)
                return false;
            m_buffer.append(chunk, static_cast<size_t>(count));
        }
    }

private:
    int m_fd = -1;
    bool m_failed = false;
    std::string m_buffer;
};

// Runs the session with the README's client (scripts/ippclient.pl, as an operator runs it) on
// a thread while this thread serves the proxy; `during` runs on this thread once the client
// has started. The session's seconds, from the client's start to its end; negative when it
// failed.
template <class During>
double TimedSession(int port, During during)
{
    std::atomic<int> state{0};   // 0 starting, 1 running, 2 done, 3 failed
    double seconds = -1.0;
    const std::string command = std::string("perl ") + ORVANE_SESSION_CLIENT + " -port " + std::to_string(port)
        + " -timeout 600 -quiet " + ORVANE_SESSION_SCRIPT + " >/dev/null 2>&1";
    platform::Thread client;
    client.Start([&] {
        const double start = Now();
        state = 1;
        platform::MessageLoop::Wake();
        const bool ok = std::system(command.c_str()) == 0;
        seconds = ok ? Now() - start : -1.0;
        state = ok ? 2 : 3;
        platform::MessageLoop::Wake();
    });
    platform::MessageLoop::PumpUntil([&] { return state != 0; }, 60000);
    during();
    platform::MessageLoop::PumpUntil([&] { return state >= 2; }, 600000);
    client.Wait();
    return seconds;
}

} // namespace

namespace
{
// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}
} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::MessageLoop::Initialise();
    SetMessageBoxesMuted(true);
    // The XML layer reports into the error manager, as in the program.
    vekXMLErrorRep::SetReporter(vekErrorMGR::GetHandler());
    vekUTestScratchFolder scratch("OrvaneReportViewBench");
    const std::string folder = scratch.GetPath().GetString();
    std::filesystem::create_directories(folder + "/masters");
    std::filesystem::create_directories(folder + "/diag");
    vekConfig::SetDefaultSuffix(".cfg");
    vekConfig::SetDefaultFile("Orvane");
    const std::vector<int> ports = FreePorts(2);
    Simulator simulator;
    if (!simulator.Start(ports[1])) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 2;
    }
    std::ostringstream text;
    text << "[Connection]\nMachineType=Gage\n[SERVER]\nPORTS=" << ports[0] << "\n" << ports[0]
         << "=IPLUSPLUS\n[Gage]\nHOST=127.0.0.1\nPORT=" << ports[1] << "\nRETRY=0\nPollTime=50\nPlugIn1=" << VEK_COMPARE_PLUGIN
         << "\n[Logging]\nEnable=false\n[Comparator]\nGageMode=true\nDiagDir=" << folder << "/diag\n[MasterData]\nDefaultPath="
         << folder << "/masters\n";
    ProgramFolderConfig config(text.str());
    int exitCode = 0;
    {
        OrvaneFrame frame;
        if (!frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr)) {
            std::fprintf(stderr, "the Gage main window was not made\n");
            return 2;
        }
        frame.Show(true);
        auto* gage = dynamic_cast<OrvaneIPPInterface*>(frame.GetInterface());
        platform::MessageLoop::PumpUntil([&] { return gage != nullptr && gage->GetProxyMGR() != nullptr && gage->GetProxyMGR()->IsListening(); },
                                         30000);
        // The master: one scan of 100,001 points, learnt and saved.
        const double learning = Now();
        bool learnt = false;
        platform::Thread master;
        master.Start([&] {
            BlockingClient client(ports[0]);
            learnt = client.IsConnected() && client.Exchange("00001", "StartSession()")
                && client.Exchange("00002", "OnScanReport(X(), Y(), Z(), IJK(), ER())")
                && client.Exchange("00003", "YQCompare(State(Master), Action(Start), Name(BenchMaster))")
                && client.Exchange("00004", MASTER_SCAN) && client.Exchange("00005", "YQCompare(Action(End))")
                && client.Exchange("00006", "EndSession()");
            platform::MessageLoop::Wake();
        });
        std::atomic<bool> finished{false};
        platform::Thread waiter;
        waiter.Start([&] {
            master.Wait();
            finished = true;
            platform::MessageLoop::Wake();
        });
        platform::MessageLoop::PumpUntil([&] { return finished.load(); }, 600000);
        waiter.Wait();
        std::fprintf(stderr, "master of 100,001 points learnt in %.1f s: %s\n", Now() - learning, learnt ? "saved" : "FAILED");
        if (!learnt)
            return 2;
        std::vector<double> baseline;
        for (int round = 0; round < rounds; ++round)
        {
            Settle();
            baseline.push_back(TimedSession(ports[0], [] {}));
        }
        Settle();
        vekHtmlView* view = frame.GetReportView();
        // One way of showing a report, `rounds` times, each while a session runs: the session's
        // seconds, and whether every report appeared.
        auto measure = [&](const char* how, auto show) {
            std::vector<double> times;
            double slowest = 0.0;
            bool appeared = true;
            for (int round = 0; round < rounds; ++round) {
                const int before = view != nullptr ? view->GetDocumentsShown() : 0;
                double started = 0.0;
                times.push_back(TimedSession(ports[0], [&] {
                    started = Now();
                    show();
                }));
                // The report may still be on its way once the session is done.
                platform::MessageLoop::PumpUntil([&] { return !gage->IsMakingReport(); }, 600000);
                appeared = platform::MessageLoop::PumpUntil(
                               [&] { return view != nullptr && view->GetDocumentsShown() > before; }, 60000)
                    && appeared;
                slowest = std::max(slowest, Now() - started);
                Settle();
            }
            const double base = Median(baseline);
            const double with = Median(times);
            for (int round = 0; round < rounds; ++round)
                std::fprintf(stderr, "%s, round %d: session %.3f s without a report, %.3f s while the report is made and shown\n",
                             how, round + 1, baseline[round], times[round]);
            std::fprintf(stderr, "%s: median %.3f s without, %.3f s with the report (%.2fx); the report took up to %.1f s to appear\n",
                         how, base, with, base > 0 ? with / base : 0.0, slowest);
            const bool met = appeared && base > 0 && with > 0 && with <= 2.0 * base;
            std::fprintf(stderr, "%s: goal (at most 2x, report shown): %s; load average %s\n", how,
                         met ? "met" : "NOT met", LoadAverage().c_str());
            return met;
        };
        // View > Show Last Report: the plug-in writes its state file (on the loop, as the
        // plug-in's entry points run there), then the page is made and shown.
        const bool captured = measure("Show Last Report", [&] { frame.OnMenuCommand(OrvaneFrame::ID_CAPTURE_INFO); });
        // File > Import of that state file: the page is made and shown.
        std::string stateFile;
        std::filesystem::file_time_type newest;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "/diag", error))
            if (entry.path().filename() == "StateData.cdf" && (stateFile.empty() || entry.last_write_time() >= newest)) {
                stateFile = entry.path().string();
                newest = entry.last_write_time();
            }
        const bool imported = measure("Import", [&] { gage->ShowReport(vekString(stateFile.c_str())); });
        // File > Import again, with sessions back to back from the moment it is chosen, so that
        // one runs while the report appears (the view reads it, lays out its first page and lets
        // the page before it go), with no settling before.
        std::vector<double> appearing;
        int overlapped = 0;
        bool appearedAll = true;
        for (int round = 0; round < rounds; ++round)
        {
            const int before = view != nullptr ? view->GetDocumentsShown() : 0;
            gage->ShowReport(vekString(stateFile.c_str()));
            // Sessions back to back until the report has appeared: the round's figure is the one
            // it appeared during (the last one when it appeared between two).
            auto shown = [&] { return view != nullptr && view->GetDocumentsShown() > before; };
            double seconds = -1.0;
            bool during = false;
            const double deadline = Now() + 600.0;
            while (!shown() && Now() < deadline)
            {
                bool shownAtStart = true;
                seconds = TimedSession(ports[0], [&] { shownAtStart = shown(); });
                during = !shownAtStart && shown();
            }
            appearing.push_back(seconds);
            overlapped += during ? 1 : 0;
            appearedAll = shown() && appearedAll;
        }
        Settle();
        const double base = Median(baseline);
        const double with = Median(appearing);
        for (int round = 0; round < rounds; ++round)
            std::fprintf(stderr, "Import as it appears, round %d: session %.3f s\n", round + 1, appearing[round]);
        std::fprintf(stderr,
                     "Import as it appears: median %.3f s without, %.3f s while the report appears (%.2fx); "
                     "in %d of %d rounds the report appeared during the session\n",
                     base, with, base > 0 ? with / base : 0.0, overlapped, rounds);
        const bool appearingMet = appearedAll && base > 0 && with > 0 && with <= 2.0 * base;
        std::fprintf(stderr, "Import as it appears: goal (at most 2x, report shown): %s; load average %s\n",
                     appearingMet ? "met" : "NOT met", LoadAverage().c_str());
        exitCode = captured && imported && appearingMet ? 0 : 1;
        frame.CloseFrame();
    }
    SetMessageBoxesMuted(false);
    return exitCode;
}
