// View > Show Last Report while a client loads masters: the main window of machine type Gage in
// this process with the real comparator plug-in in front of the I++ server simulator, and a
// client on TCP that learns two small masters, then loads them in turn, its loads sent in one
// write, again and again. Meanwhile the report is asked for as soon as the one before has been
// shown. The plug-in writes its state file on the report maker's thread, checking it against
// its schema there, while the loop checks each loaded master against its own: neither check
// may take from the other what it uses. The program must stay up, every load must be answered
// and every report written.

#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneFrame.h"
#include "OrvaneIPPInterface.h"
#include "OrvaneIPPMGR.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekHtmlView.h"
#include "vekMessageBox.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLErrorRep.h"

#include "plMessageLoop.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using OrvaneLinkTestKit::ProgramFolderConfig;
using vekCommsTestKit::Client;
using vekCommsTestKit::FreePorts;
using vekCommsTestKit::PumpUntil;

// The reports asked for, and the loads sent in one write while each is made.
constexpr int REPORTS = 12;
constexpr int LOADS_PER_WRITE = 20;
// Loaded machines make reports slowly.
constexpr int DEADLINE_MS = 300000;

// When the newest state file below the folder was written; the clock's start when none is.
std::filesystem::file_time_type NewestStateWrite(const std::string& folder)
{
    std::filesystem::file_time_type newest{};
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.path().filename() == "StateData.cdf")
            newest = std::max(newest, entry.last_write_time(error));
    return newest;
}

// The lines of `text` with the tag: its completion or refusal, and the refusals.
struct TagEnd
{
    bool ended = false;
    std::string refusal;
};

TagEnd EndOf(const std::string& text, const std::string& tag)
{
    TagEnd end;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, 6, tag + " ") != 0 || line.size() < 7)
            continue;
        if (line[6] == '!')
            end.refusal = line;
        if (line[6] == '%')
            end.ended = true;
    }
    return end;
}

} // namespace

class OrvaneReportWhileLoadTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        SetMessageBoxesMuted(true);
        vekXMLErrorRep::SetReporter(vekErrorMGR::GetHandler());
        vekUTestScratchFolder scratch("OrvaneReportWhileLoadTest");
        if (!Assert(1, scratch.IsValid() && scratch.MakeFolder("masters") && scratch.MakeFolder("diag"),
                    "no scratch folder"))
            return false;
        const std::string folder = scratch.GetPath().GetString();
        m_diag = folder + "/diag";
        const vekString savedFile = vekConfig::GetDefaultFile();
        const vekString savedSuffix = vekConfig::GetDefaultSuffix();
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile("Orvane");
        const std::vector<int> ports = FreePorts(2);
        OrvaneLinkTestKit::Simulator simulator;
        if (Assert(2, simulator.Start(ports[1]), "the simulator should start"))
        {
            std::ostringstream text;
            text << "[Connection]\nMachineType=Gage\n[SERVER]\nPORTS=" << ports[0] << "\n"
                 << ports[0] << "=IPLUSPLUS\n[Gage]\nHOST=127.0.0.1\nPORT=" << ports[1]
                 << "\nRETRY=0\nPollTime=50\nPlugIn1=" << VEK_COMPARE_PLUGIN
                 << "\n[Logging]\nEnable=false\n[Comparator]\nGageMode=true\nDiagDir=" << m_diag
                 << "\n[MasterData]\nDefaultPath=" << folder << "/masters\n";
            ProgramFolderConfig config(text.str());
            RunFrame(ports[0]);
        }
        vekConfig::SetDefaultSuffix(savedSuffix);
        vekConfig::SetDefaultFile(savedFile);
        SetMessageBoxesMuted(false);
        return HasPassed();
    }

private:
    std::string m_diag;
    int m_tag = 0;

    // Sends the lines (each under a tag of its own) in one write and pumps until each has
    // ended; false, with the first refusal or the tags not ended in `why`, otherwise.
    bool Send(Client& client, const std::vector<std::string>& commands, std::string& why)
    {
        const size_t before = client.received.size();
        std::vector<std::string> tags;
        std::string lines;
        for (const std::string& command : commands)
        {
            char tag[8];
            std::snprintf(tag, sizeof tag, "%05d", ++m_tag % 100000);
            tags.emplace_back(tag);
            lines += std::string(tag) + " " + command + "\r\n";
        }
        client.SendText(lines);
        const auto allEnded = [&]
        {
            const std::string got = client.received.substr(before);
            for (const std::string& tag : tags)
                if (!EndOf(got, tag).ended)
                    return false;
            return true;
        };
        const bool ended = PumpUntil(allEnded, DEADLINE_MS);
        const std::string got = client.received.substr(before);
        for (size_t i = 0; i < tags.size(); ++i)
        {
            const TagEnd end = EndOf(got, tags[i]);
            if (!end.refusal.empty() || !end.ended)
            {
                why = commands[i] + ": " + (end.refusal.empty() ? std::string("not completed") : end.refusal);
                return false;
            }
        }
        return ended;
    }

    void RunFrame(int port)
    {
        OrvaneFrame frame;
        if (!Assert(3, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr),
                    "the Gage main window should be made"))
        {
            frame.CloseFrame();
            return;
        }
        auto* gage = dynamic_cast<OrvaneIPPInterface*>(frame.GetInterface());
        vekHtmlView* view = frame.GetReportView();
        const bool listening =
            gage != nullptr &&
            PumpUntil([&] { return gage->GetProxyMGR() != nullptr && gage->GetProxyMGR()->IsListening(); });
        Client client;
        std::string why;
        if (Assert(4, listening && view != nullptr && client.ConnectTo(port), "the proxy should serve a client") &&
            Assert(5,
                   Send(client,
                        {"StartSession()", "OnScanReport(X(), Y(), Z(), IJK(), ER())",
                         "YQCompare(State(Master), Action(Start), Name(LoadedA))",
                         "ScanOnLine(0,0,0, 100,0,0, 0,0,1, 0.1)", "YQCompare(Action(End))",
                         "YQCompare(State(Master), Action(Start), Name(LoadedB))",
                         "ScanOnLine(0,0,0, 200,0,0, 0,0,1, 0.1)", "YQCompare(Action(End))"},
                        why),
                   ("the client should learn two masters: " + why).c_str()))
            RunReports(frame, *gage, *view, client);
        frame.CloseFrame();
    }

    void RunReports(OrvaneFrame& frame, OrvaneIPPInterface& gage, vekHtmlView& view, Client& client)
    {
        std::vector<std::string> loads;
        for (int i = 0; i < LOADS_PER_WRITE; ++i)
            loads.push_back(std::string("YQCompare(State(Master), Action(Load), Name(") +
                            (i % 2 ? "LoadedB" : "LoadedA") + "))");
        for (int report = 1; report <= REPORTS; ++report)
        {
            const auto asked = std::filesystem::file_time_type::clock::now();
            const int shownBefore = view.GetDocumentsShown();
            frame.OnMenuCommand(OrvaneFrame::ID_CAPTURE_INFO);
            // Loads while the report is made, then the report shown.
            std::string why;
            bool loaded = true;
            for (int writes = 0; loaded && (writes < 2 || gage.IsMakingReport()); ++writes)
                loaded = Send(client, loads, why);
            const std::string which = "report " + std::to_string(report) + ": ";
            if (!Assert(10, loaded, (which + "every load should be answered while the report is made: " + why).c_str()))
                return;
            const bool made = PumpUntil([&] { return !gage.IsMakingReport(); }, DEADLINE_MS) &&
                              PumpUntil([&] { return view.GetDocumentsShown() > shownBefore; }, DEADLINE_MS);
            if (!Assert(11, made && NewestStateWrite(m_diag) >= asked,
                        (which + "the report should be written and shown").c_str()))
                return;
        }
    }
};

VEK_REGISTER_UTEST(OrvaneReportWhileLoadTest);
