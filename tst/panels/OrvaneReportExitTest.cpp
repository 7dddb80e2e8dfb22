// File > Exit while a large report is being made ends the program at once: the main window of
// machine type Gage in this process with the real comparator plug-in in front of the I++
// server simulator, and a client on TCP that learns a master of one scan (its lines in one
// write). Then the report is asked for (View > Show Last Report, or File > Import of a state
// file) and File > Exit is chosen from the menu bar at one of two moments: once its state file
// is there and its page is being made (a master of 100,001 points), or while the page made is
// being loaded into the report view (the view waits for it with the loop running). The window
// must be gone within the README's bound, not once the report's file has been read and its
// page made (tens of seconds for such a report).
//
// Every wait is bounded by what is left of the test's own time, which lies inside its ctest
// limit: a program that never closes its window fails here with the wait it was in.

#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneFrame.h"
#include "OrvaneIPPInterface.h"
#include "OrvaneIPPMGR.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekHtmlNavigationListener.h"
#include "vekHtmlView.h"
#include "vekMessageBox.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLErrorRep.h"

#include "plClock.h"
#include "plInput.h"
#include "plMessageLoop.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using OrvaneLinkTestKit::ProgramFolderConfig;
using vekCommsTestKit::Client;
using vekCommsTestKit::FreePorts;
using vekCommsTestKit::PumpUntil;

// 0 to 10,000 mm every 0.1 mm: 100,001 points.
constexpr const char* EXIT_MASTER_SCAN = "ScanOnLine(0,0,0, 10000,0,0, 0,0,1, 0.1)";
// 0 to 1,000 mm every 0.1 mm: 10,001 points, for the rows whose page is made before Exit.
constexpr const char* EXIT_SHORT_SCAN = "ScanOnLine(0,0,0, 1000,0,0, 0,0,1, 0.1)";
// The README's bound for the program's end: 5 s for clients still taking their last bytes and
// 5 s for the server's link; with a margin for a busy machine. Making the report of such a
// master takes far longer.
constexpr uint64_t EXIT_BOUND_MS = 15000;
// The test's own time: inside its ctest limit (TIMEOUT 1200 s, 3600 s under the sanitizers),
// with a margin for starting and ending the process.
constexpr uint64_t EXIT_TEST_MS = 1080000;
constexpr uint64_t EXIT_TEST_SANITIZED_MS = 3300000;
// The longest any one wait may take: learning a master, or making its report.
constexpr uint64_t EXIT_WAIT_MS = 600000;

// When Exit is chosen.
enum class ExitMoment
{
    PAGE_MADE,    // once the report's state file is there: its page is being made
    PAGE_LOADING, // as the report view starts loading the page made
};

// Chooses File > Exit the first time the report view is told of a navigation: the page made
// is then about to be read while the view waits for it, pumping the loop.
class ExitOnNavigation : public vekHtmlNavigationListener
{
public:
    explicit ExitOnNavigation(OrvaneFrame& frame) : m_frame(frame) {}

    int OnBeforeNavigate(const vekString& url) override
    {
        if (!chosen)
        {
            chosen = true;
            page = url.GetString();
            at = platform::Clock::TickCount64();
            exited = platform::Input::ChooseMenuBarItem(m_frame, OrvaneFrame::ID_EXIT);
        }
        return 0;
    }

    bool chosen = false;
    bool exited = false;
    uint64_t at = 0;
    std::string page;

private:
    OrvaneFrame& m_frame;
};

// A state file of one measurement of `points` points.
std::string ExitStateFile(int points)
{
    std::string text = "<MeasuredData>\n<State type=\"Master\"><Measurements><Measurement><Statistics><Range>0</Range>"
                       "<Mean>0</Mean><StdDev>0</StdDev><NumPoints>" +
                       std::to_string(points) +
                       "</NumPoints><InvalidCount>0"
                       "</InvalidCount><OutTolCount>0</OutTolCount></Statistics><Comparison>\n";
    std::string raw;
    for (int point = 1; point <= points; ++point)
    {
        const std::string measured = "<Measured><Coordinate><X>" + std::to_string(point) +
                                     "</X><Y>20</Y><Z>0.001</Z>"
                                     "</Coordinate><Vector><I>0</I><J>0</J><K>1</K></Vector><ER>1</ER></Measured>";
        text += "<Point num=\"" + std::to_string(point) + "\"><Nominal><Coordinate><X>" + std::to_string(point) +
                "</X><Y>20</Y><Z>0</Z></Coordinate><Vector><I>0</I><J>0</J><K>1</K></Vector></Nominal>" + measured +
                "<Error>0.001</Error></Point>\n";
        raw += measured + "\n";
    }
    return text + "</Comparison><Raw>" + raw + "</Raw></Measurement></Measurements></State>\n</MeasuredData>\n";
}

} // namespace

class OrvaneReportExitTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        SetMessageBoxesMuted(true);
        vekXMLErrorRep::SetReporter(vekErrorMGR::GetHandler());
        m_end = platform::Clock::TickCount64() + (AreTimedChecksSkipped() ? EXIT_TEST_SANITIZED_MS : EXIT_TEST_MS);
        vekUTestScratchFolder scratch("OrvaneReportExitTest");
        if (!Assert(1, scratch.IsValid() && scratch.MakeFolder("masters") && scratch.MakeFolder("diag"),
                    "no scratch folder"))
            return false;
        const std::string folder = scratch.GetPath().GetString();
        m_diag = folder + "/diag";
        const std::string stateFile = m_diag + "/StateData.cdf";
        const vekString savedFile = vekConfig::GetDefaultFile();
        const vekString savedSuffix = vekConfig::GetDefaultSuffix();
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile("Orvane");
        const auto importFile = [&](int points)
        {
            return [&, points](OrvaneFrame&, OrvaneIPPInterface& gage)
            {
                std::error_code error;
                std::filesystem::remove_all(m_diag, error);
                std::filesystem::create_directories(m_diag, error);
                std::ofstream(stateFile) << ExitStateFile(points);
                gage.ShowReport(vekString(stateFile.c_str()));
            };
        };
        const auto showLast = [](OrvaneFrame& frame, OrvaneIPPInterface&)
        { frame.OnMenuCommand(OrvaneFrame::ID_CAPTURE_INFO); };
        const struct
        {
            const char* what;
            ExitMoment moment;
            const char* scan;
            std::function<void(OrvaneFrame&, OrvaneIPPInterface&)> ask;
        } ways[] = {
            {"View > Show Last Report", ExitMoment::PAGE_MADE, EXIT_MASTER_SCAN, showLast},
            {"File > Import", ExitMoment::PAGE_MADE, EXIT_MASTER_SCAN, importFile(100000)},
            {"View > Show Last Report, Exit as its page loads", ExitMoment::PAGE_LOADING, EXIT_SHORT_SCAN, showLast},
            {"File > Import, Exit as its page loads", ExitMoment::PAGE_LOADING, EXIT_SHORT_SCAN, importFile(10000)},
        };
        int check = 10;
        for (const auto& way : ways)
        {
            const std::vector<int> ports = FreePorts(2);
            OrvaneLinkTestKit::Simulator simulator;
            if (Assert(2, simulator.Start(ports[1]), "the simulator should start"))
            {
                std::ostringstream text;
                text << "[Connection]\nMachineType=Gage\n[SERVER]\nPORTS=" << ports[0] << "\n"
                     << ports[0] << "=IPLUSPLUS\n[Gage]\nHOST=127.0.0.1\nPORT=" << ports[1]
                     << "\nRETRY=0\nPollTime=50\nPlugIn1=" << VEK_COMPARE_PLUGIN
                     << "\n[Logging]\nEnable=false\n[Comparator]\nGageMode=true\nDiagDir=" << folder
                     << "/diag\n[MasterData]\nDefaultPath=" << folder << "/masters\n";
                ProgramFolderConfig config(text.str());
                ExitDuringReport(ports[0], way.what, way.moment, way.scan, way.ask, check);
            }
            check += 10;
        }
        vekConfig::SetDefaultSuffix(savedSuffix);
        vekConfig::SetDefaultFile(savedFile);
        SetMessageBoxesMuted(false);
        return HasPassed();
    }

private:
    std::string m_diag;
    uint64_t m_end = 0; // when the test's own time is up

    // The newest state file below the folder; empty when there is none.
    static std::string NewestStateFile(const std::string& folder)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
            if (entry.path().filename() == "StateData.cdf")
                return entry.path().string();
        return std::string();
    }

    // Pumps until the condition holds, at most EXIT_WAIT_MS and never past the test's own time;
    // `waited` tells how long it waited and whether that time ran out.
    bool Wait(const std::function<bool()>& condition, std::string& waited)
    {
        const uint64_t start = platform::Clock::TickCount64();
        const uint64_t left = m_end > start ? m_end - start : 0;
        const bool met = PumpUntil(condition, static_cast<int>(std::min(left, EXIT_WAIT_MS)));
        const uint64_t took = platform::Clock::TickCount64() - start;
        waited = " (after " + std::to_string(took) + " ms" +
                 (met || left > EXIT_WAIT_MS ? std::string(")") : std::string(", the test's time ran out)"));
        return met;
    }

    void ExitDuringReport(int port, const std::string& what, ExitMoment moment, const char* scan,
                          const std::function<void(OrvaneFrame&, OrvaneIPPInterface&)>& ask, int check)
    {
        OrvaneFrame frame;
        if (!Assert(check, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr),
                    (what + ": the Gage main window should be made").c_str()))
            return;
        frame.Show(true);
        auto* gage = dynamic_cast<OrvaneIPPInterface*>(frame.GetInterface());
        std::string waited;
        const bool listening =
            gage != nullptr &&
            Wait([&] { return gage->GetProxyMGR() != nullptr && gage->GetProxyMGR()->IsListening(); }, waited);
        Client client;
        bool learnt = false;
        if (Assert(check + 1, listening && client.ConnectTo(port),
                   (what + ": the proxy should serve a client" + waited).c_str()))
        {
            client.SendText(std::string("00001 StartSession()\r\n00002 OnScanReport(X(), Y(), Z(), IJK(), ER())\r\n"
                                        "00003 YQCompare(State(Master), Action(Start), Name(BigMaster))\r\n00004 ") +
                            scan + "\r\n00005 YQCompare(Action(End))\r\n");
            learnt = Wait([&] { return client.received.find("00005 %") != std::string::npos; }, waited);
            Assert(check + 2, learnt,
                   (what + ": the client should learn the master" + waited + ": " + client.received.substr(0, 300))
                       .c_str());
        }
        if (!learnt || frame.GetReportView() == nullptr)
        {
            frame.CloseFrame();
            return;
        }
        ExitOnNavigation loading(frame);
        if (moment == ExitMoment::PAGE_LOADING)
            frame.GetReportView()->SetNavigationListener(&loading);
        ask(frame, *gage);
        uint64_t chosen = 0;
        bool exited = false;
        if (moment == ExitMoment::PAGE_MADE)
        {
            // The operator leaves once the report's file is there (the plug-in's state file
            // written for Show Last Report): while the page is made from it.
            const bool making =
                Wait([&] { return !NewestStateFile(m_diag).empty(); }, waited) && gage->IsMakingReport();
            Assert(check + 3, making,
                   (what + ": the report should be on its way from its state file" + waited).c_str());
            chosen = platform::Clock::TickCount64();
            exited = platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_EXIT);
        }
        else
        {
            // The operator leaves as the page made is loaded into the view.
            Wait([&] { return loading.chosen || !frame.IsCreated(); }, waited);
            Assert(check + 3, loading.chosen,
                   (what + ": the report's page should be made and loaded into the view" + waited).c_str());
            chosen = loading.at;
            exited = loading.exited;
        }
        if (exited)
            Wait([&] { return !frame.IsCreated(); }, waited);
        const uint64_t took = chosen != 0 ? platform::Clock::TickCount64() - chosen : 0;
        Assert(check + 4, exited && !frame.IsCreated(),
               (what + ": File > Exit while the report is made should close the window" +
                (exited ? "; it is still there" + waited : std::string("; Exit could not be chosen")))
                   .c_str());
        // The bound holds for a build whose speed means something (not under the sanitizers).
        AssertTime(
            check + 5, static_cast<double>(took), static_cast<double>(EXIT_BOUND_MS),
            (what + ": File > Exit while the report is made should close the window within the bound (ms)").c_str());
        if (frame.GetReportView() != nullptr)
            frame.GetReportView()->SetNavigationListener(nullptr);
        if (frame.IsCreated())
            frame.CloseFrame();
    }
};

VEK_REGISTER_UTEST(OrvaneReportExitTest);
