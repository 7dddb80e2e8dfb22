// What showing a large report costs the proxy's clients. The main window of machine type Gage
// runs in this process (offscreen) with the comparator plug-in in front of the I++ server
// simulator. Two parts an operator measures: a part of 3,000 points (a client's master run of
// 3,000 PtMeas and a measure run of the same) and one scan of 100,000 points (a master of
// 100,001 points). For each, a second client runs the short session of scripts/session.ipp
// through the proxy over and over, each session timed from its first line to the completion
// of its last (scripts/ippclient.pl, its start included), back to back for as long as the
// report takes: from the moment View > Show Last Report is chosen, while the report is made and
// shown, its pages are turned from the keyboard (Tab to the link, Return), the window is made
// narrower and wider again, and File > Import of its state file shows it once more. The
// clients run on threads of their own; this thread is the window's, which serves the proxy.
//
//   OrvaneReportViewBench [rounds]      rounds: default 3
//
// The program's log echoes to standard output; the figures go to standard error, with the
// machine's load average beside each goal. The sessions run back to back while the report is
// worked on are one client's session lasting as long as the report takes: each round's figure
// is their time beside that of as many sessions run back to back without a report just after,
// and the longest single session of each beside the other's.
//
// Goal: for each part, the client's sessions while the report is made, shown and paged take at
// most 2 times as long as without (median of the rounds). Exits non-zero when they take longer,
// or when a report was not shown or its pages did not turn.

#include "link/OrvaneLinkTestKit.h"
#include "OrvaneFrame.h"
#include "OrvaneIPPInterface.h"
#include "vekHtmlView.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekXMLErrorRep.h"
#include "vekMessageBox.h"
#include "vekUTestScratchFolder.h"

#include "plInput.h"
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

// Runs the README's client (scripts/ippclient.pl, as an operator runs it) on a thread, session
// after session, while this thread serves the proxy and runs `work` (which pumps the loop
// until its steps are done); the sessions go on until `work` has returned and at least
// `least` of them ran. The seconds of each session, from the client's start to its end;
// negative for one that failed.
template <class Work>
std::vector<double> SessionsDuring(int port, int least, Work work)
{
    std::atomic<bool> workDone{false};
    std::atomic<bool> clientDone{false};
    std::atomic<bool> started{false};
    std::vector<double> seconds;
    const std::string command = std::string("perl ") + ORVANE_SESSION_CLIENT + " -port " + std::to_string(port)
        + " -timeout 600 -quiet " + ORVANE_SESSION_SCRIPT + " >/dev/null 2>&1";
    platform::Thread client;
    client.Start(
        [&]
        {
            while (!workDone || static_cast<int>(seconds.size()) < least)
            {
                const double start = Now();
                started = true;
                platform::MessageLoop::Wake();
                const bool ok = std::system(command.c_str()) == 0;
                seconds.push_back(ok ? Now() - start : -1.0);
            }
            clientDone = true;
            platform::MessageLoop::Wake();
        });
    platform::MessageLoop::PumpUntil([&] { return started.load(); }, 60000);
    work();
    workDone = true;
    platform::MessageLoop::PumpUntil([&] { return clientDone.load(); }, 600000);
    client.Wait();
    return seconds;
}

// The longest of the sessions; negative when one failed or none ran.
double Longest(const std::vector<double>& seconds)
{
    double longest = seconds.empty() ? -1.0 : 0.0;
    for (const double each : seconds)
        longest = each < 0 || longest < 0 ? -1.0 : std::max(longest, each);
    return longest;
}

// The seconds of all the sessions; negative when one failed or none ran.
double Total(const std::vector<double>& seconds)
{
    double total = seconds.empty() ? -1.0 : 0.0;
    for (const double each : seconds)
        total = each < 0 || total < 0 ? -1.0 : total + each;
    return total;
}

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// A part a client measures through the gauge: its commands after the session's start.
struct Part
{
    const char* name;
    std::vector<std::string> commands;
};

// A master run of `points` PtMeas and a measure run of the same.
Part PointPart(int points)
{
    Part part{
        "part of 3,000 points",
        {"OnPtMeasReport(X(), Y(), Z(), IJK(), ER())", "YQCompare(State(Master), Action(Start), Name(BenchPart))"}};
    for (const char* run : {"master", "measure"})
    {
        if (std::string(run) == "measure")
        {
            part.commands.push_back("YQCompare(Action(End))");
            part.commands.push_back("YQCompare(State(Measure), Action(Start))");
        }
        for (int point = 0; point < points; ++point)
            part.commands.push_back("PtMeas(X(" + std::to_string(point % 100) + "), Y(" + std::to_string(point / 100) +
                                    "), Z(0), IJK(0,0,1))");
    }
    part.commands.push_back("YQCompare(Action(End))");
    return part;
}

// A master of one scan of 100,001 points: 0 to 10,000 mm every 0.1 mm.
Part ScanPart()
{
    return Part{"one scan of 100,001 points",
                {"OnScanReport(X(), Y(), Z(), IJK(), ER())", "YQCompare(State(Master), Action(Start), Name(BenchScan))",
                 "ScanOnLine(0,0,0, 10000,0,0, 0,0,1, 0.1)", "YQCompare(Action(End))"}};
}

// The text of the page the view shows now.
std::string Shown(vekHtmlView* view)
{
    return view != nullptr ? view->GetDocumentText() : std::string();
}

// Turns the page from the keyboard: `tabs` presses of Tab from the page's start to its link,
// then Return; true once the view shows "(page <to> of".
bool TurnPage(vekHtmlView& view, int tabs, int to)
{
    view.SetFocus();
    for (int tab = 0; tab < tabs; ++tab)
        platform::Input::PressKey(view, platform::KeyTab);
    platform::Input::PressKey(view, platform::KeyReturn);
    const std::string wanted = "(page " + std::to_string(to) + " of";
    return platform::MessageLoop::PumpUntil([&] { return Shown(&view).find(wanted) != std::string::npos; }, 120000);
}

// The number of pages the view says the report has; 0 when it shows one page.
int PageCount(vekHtmlView* view)
{
    const std::string text = Shown(view);
    const std::size_t at = text.find(" of ", text.find("(page "));
    return text.find("(page ") == std::string::npos || at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 4);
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
    bool allMet = true;
    {
        OrvaneFrame frame;
        if (!frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr)) {
            std::fprintf(stderr, "the Gage main window was not made\n");
            return 2;
        }
        frame.Show(true);
        auto* gage = dynamic_cast<OrvaneIPPInterface*>(frame.GetInterface());
        platform::MessageLoop::PumpUntil(
            [&] { return gage != nullptr && gage->GetProxyMGR() != nullptr && gage->GetProxyMGR()->IsListening(); },
            30000);
        vekHtmlView* view = frame.GetReportView();
        for (const Part& part : {PointPart(3000), ScanPart()})
        {
            // The part measured by a client of its own.
            const double measuring = Now();
            bool measured = false;
            std::atomic<bool> finished{false};
            platform::Thread measurer;
            measurer.Start(
                [&]
                {
                    BlockingClient client(ports[0]);
                    measured = client.IsConnected() && client.Exchange("00001", "StartSession()");
                    for (std::size_t line = 0; measured && line < part.commands.size(); ++line)
                        measured = client.Exchange("00002", part.commands[line]);
                    measured = measured && client.Exchange("00003", "EndSession()");
                    finished = true;
                    platform::MessageLoop::Wake();
                });
            platform::MessageLoop::PumpUntil([&] { return finished.load(); }, 1200000);
            measurer.Wait();
            std::fprintf(stderr, "%s measured in %.1f s: %s\n", part.name, Now() - measuring,
                         measured ? "saved" : "FAILED");
            if (!measured)
                return 2;
            std::vector<double> without;
            std::vector<double> with;
            std::vector<double> longestWith;
            std::vector<double> longestWithout;
            bool shownAll = true;
            std::string stateFile;
            for (int round = 0; round < rounds; ++round)
            {
                Settle();
                bool shown = true;
                const double started = Now();
                const std::vector<double> during = SessionsDuring(
                    ports[0], 1,
                    [&]
                    {
                        const int before = view != nullptr ? view->GetDocumentsShown() : 0;
                        // View > Show Last Report: the plug-in writes its state file, the page is made and shown.
                        frame.OnMenuCommand(OrvaneFrame::ID_CAPTURE_INFO);
                        platform::MessageLoop::PumpUntil([&] { return !gage->IsMakingReport(); }, 600000);
                        shown = platform::MessageLoop::PumpUntil(
                            [&] { return view != nullptr && view->GetDocumentsShown() > before; }, 600000);
                        // Its pages turned from the keyboard: Next on the first page (its second
                        // link), then Last on the second (its fourth), then First there (its first).
                        const int pages = PageCount(view);
                        shown = shown && view != nullptr && pages > 2 && TurnPage(*view, 1, 2) &&
                                TurnPage(*view, 4, pages) && TurnPage(*view, 1, 1);
                        // The window narrower and wider again, as a splitter drag lays the page out anew.
                        const platform::Rect rect = frame.GetRect();
                        frame.SetRect(
                            platform::Rect{rect.left, rect.top, rect.left + (rect.right - rect.left) / 2, rect.bottom});
                        platform::MessageLoop::PumpFor(200);
                        frame.SetRect(rect);
                        platform::MessageLoop::PumpFor(200);
                        // File > Import of the state file just written: the page made and shown again.
                        if (stateFile.empty())
                        {
                            std::filesystem::file_time_type newest;
                            std::error_code error;
                            for (const auto& entry :
                                 std::filesystem::recursive_directory_iterator(folder + "/diag", error))
                                if (entry.path().filename() == "StateData.cdf" &&
                                    (stateFile.empty() || entry.last_write_time() >= newest))
                                {
                                    stateFile = entry.path().string();
                                    newest = entry.last_write_time();
                                }
                        }
                        const int imported = view != nullptr ? view->GetDocumentsShown() : 0;
                        gage->ShowReport(vekString(stateFile.c_str()));
                        platform::MessageLoop::PumpUntil([&] { return !gage->IsMakingReport(); }, 600000);
                        shown = platform::MessageLoop::PumpUntil(
                                    [&] { return view != nullptr && view->GetDocumentsShown() > imported; }, 600000) &&
                                shown;
                    });
                const double took = Now() - started;
                Settle();
                // Without a report: as many sessions back to back.
                const std::vector<double> alone = SessionsDuring(ports[0], static_cast<int>(during.size()), [] {});
                const double withTime = Total(during);
                const double withoutTime = Total(alone);
                std::fprintf(
                    stderr,
                    "%s, round %d: %zu sessions back to back took %.2f s while the report was made, shown and "
                    "paged (it took %.1f s), %.2f s without a report (%.2fx); the longest one %.3f s with, %.3f s "
                    "without%s\n",
                    part.name, round + 1, during.size(), withTime, took, withoutTime,
                    withoutTime > 0 ? withTime / withoutTime : 0.0, Longest(during), Longest(alone),
                    shown ? "" : "; the report was NOT shown or its pages did not turn");
                without.push_back(withoutTime);
                with.push_back(withTime);
                longestWith.push_back(Longest(during));
                longestWithout.push_back(Longest(alone));
                shownAll = shownAll && shown;
            }
            std::vector<double> ratios;
            for (std::size_t round = 0; round < with.size(); ++round)
                ratios.push_back(without[round] > 0 && with[round] > 0 ? with[round] / without[round] : 1e9);
            const double ratio = Median(ratios);
            const bool met = shownAll && ratio <= 2.0;
            std::fprintf(stderr,
                         "%s: the client's session lasting as long as the report takes: median %.2fx the time without "
                         "(longest single session: median %.3f s with, %.3f s without)\n",
                         part.name, ratio, Median(longestWith), Median(longestWithout));
            std::fprintf(stderr, "%s: goal (at most 2x, report shown and paged): %s; load average %s\n", part.name,
                         met ? "met" : "NOT met", LoadAverage().c_str());
            allMet = allMet && met;
        }
        frame.CloseFrame();
    }
    SetMessageBoxesMuted(false);
    return allMet ? 0 : 1;
}
