// File > Exit while a large report is being made ends the program at once: the main window of
// machine type Gage in this process with the real comparator plug-in in front of the I++
// server simulator, and a client on TCP that learns a master of one scan of 100,001 points
// (its lines in one write). Then the report is asked for (View > Show Last Report, or File >
// Import of a state file of 100,000 points) and, once its state file is there and its page is
// being made, File > Exit is chosen from the menu bar. The window must be gone within the
// README's bound, not once the report's file has been read and its page made (tens of
// seconds for such a report).

#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneFrame.h"
#include "OrvaneIPPInterface.h"
#include "OrvaneIPPMGR.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekMessageBox.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLErrorRep.h"

#include "plClock.h"
#include "plInput.h"
#include "plMessageLoop.h"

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
// The README's bound for the program's end: 5 s for clients still taking their last bytes and
// 5 s for the server's link; with a margin for a busy machine. Making the report of such a
// master takes far longer.
constexpr uint64_t EXIT_BOUND_MS = 15000;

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
        const struct
        {
            const char* what;
            std::function<void(OrvaneFrame&, OrvaneIPPInterface&)> ask;
        } ways[] = {
            {"View > Show Last Report",
             [](OrvaneFrame& frame, OrvaneIPPInterface&) { frame.OnMenuCommand(OrvaneFrame::ID_CAPTURE_INFO); }},
            {"File > Import",
             [&](OrvaneFrame&, OrvaneIPPInterface& gage)
             {
                 std::error_code error;
                 std::filesystem::remove_all(m_diag, error);
                 std::filesystem::create_directories(m_diag, error);
                 std::ofstream(stateFile) << ExitStateFile(100000);
                 gage.ShowReport(vekString(stateFile.c_str()));
             }},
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
                ExitDuringReport(ports[0], way.what, way.ask, check);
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

    // The newest state file below the folder; empty when there is none.
    static std::string NewestStateFile(const std::string& folder)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
            if (entry.path().filename() == "StateData.cdf")
                return entry.path().string();
        return std::string();
    }

    void ExitDuringReport(int port, const std::string& what,
                          const std::function<void(OrvaneFrame&, OrvaneIPPInterface&)>& ask, int check)
    {
        OrvaneFrame frame;
        if (!Assert(check, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr),
                    (what + ": the Gage main window should be made").c_str()))
            return;
        frame.Show(true);
        auto* gage = dynamic_cast<OrvaneIPPInterface*>(frame.GetInterface());
        const bool listening =
            gage != nullptr &&
            PumpUntil([&] { return gage->GetProxyMGR() != nullptr && gage->GetProxyMGR()->IsListening(); });
        Client client;
        bool learnt = false;
        if (Assert(check + 1, listening && client.ConnectTo(port),
                   (what + ": the proxy should serve a client").c_str()))
        {
            client.SendText(std::string("00001 StartSession()\r\n00002 OnScanReport(X(), Y(), Z(), IJK(), ER())\r\n"
                                        "00003 YQCompare(State(Master), Action(Start), Name(BigMaster))\r\n00004 ") +
                            EXIT_MASTER_SCAN + "\r\n00005 YQCompare(Action(End))\r\n");
            learnt = PumpUntil([&] { return client.received.find("00005 %") != std::string::npos; }, 600000);
            Assert(check + 2, learnt,
                   (what + ": the client should learn the master: " + client.received.substr(0, 300)).c_str());
        }
        if (!learnt)
        {
            frame.CloseFrame();
            return;
        }
        ask(frame, *gage);
        // The operator leaves once the report's file is there (the plug-in's state file written
        // for Show Last Report): while the page is made from it.
        const bool making =
            PumpUntil([&] { return !NewestStateFile(m_diag).empty(); }, 600000) && gage->IsMakingReport();
        Assert(check + 3, making, (what + ": the report should be on its way from its state file").c_str());
        const uint64_t chosen = platform::Clock::TickCount64();
        const bool exited = platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_EXIT);
        PumpUntil([&] { return !frame.IsCreated(); }, 600000);
        const uint64_t took = platform::Clock::TickCount64() - chosen;
        Assert(check + 4, exited && !frame.IsCreated(),
               (what + ": File > Exit while the report is made should close the window; it is still there after " +
                std::to_string(took) + " ms")
                   .c_str());
        // The bound holds for a build whose speed means something (not under the sanitizers).
        AssertTime(
            check + 5, static_cast<double>(took), static_cast<double>(EXIT_BOUND_MS),
            (what + ": File > Exit while the report is made should close the window within the bound (ms)").c_str());
        if (frame.IsCreated())
            frame.CloseFrame();
    }
};

VEK_REGISTER_UTEST(OrvaneReportExitTest);
