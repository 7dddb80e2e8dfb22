// The command log's heading names the master the gauge uses, whoever made it the one in use:
// the main window of machine type Gage in this process with the real comparator plug-in in
// front of the I++ server simulator, and a measuring client on TCP that learns and loads
// masters itself (the page is never touched). Each step is a row of a table: the client's
// lines and the heading they leave. A proxy without a plug-in keeps no master, and its heading
// names none.

#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneFrame.h"
#include "OrvaneGageTestKit.h"
#include "OrvaneIPPDlgCommand.h"
#include "OrvaneIPPInterface.h"
#include "OrvaneIPPMGR.h"
#include "vekCommandView.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plMessageLoop.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using OrvaneGageTestKit::ProgramSettings;
using OrvaneLinkTestKit::ProgramFolderConfig;
using vekCommsTestKit::Client;
using vekCommsTestKit::FreePorts;
using vekCommsTestKit::PumpUntil;

// A step of the client's: its lines in order, and the heading afterwards.
struct Step
{
    const char* what;
    std::vector<std::string> lines;   // "<tag> <command>"
    const char* heading;
    // Every line of the step is answered with its completion, none refused.
    bool allDone = false;
};

} // namespace

class OrvaneMasterHeadingTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        const ProgramSettings settings(ProgramSettings::XMLReports::Unchanged);
        vekUTestScratchFolder scratch("OrvaneMasterHeadingTest");
        if (!Assert(1, scratch.IsValid() && scratch.MakeFolder("masters"), "no scratch folder"))
            return false;
        m_masters = std::string(scratch.GetPath().GetString()) + "/masters";
        m_diag = std::string(scratch.GetPath().GetString());
        OrvaneLinkTestKit::WriteFile(m_masters + "/Broken.mst", "not a master\n");
        // Well formed and valid, but its one measurement has no point to compare with.
        OrvaneLinkTestKit::WriteFile(m_masters + "/Hollow.mst",
                                     "<?xml version=\"1.0\"?>\n<Master>\n<Measurements>\n<Measurement tag=\"00004\">"
                                     "<MeasuredData>\n</MeasuredData></Measurement>\n</Measurements>\n</Master>\n");
        RunGauge();
        RunWithoutPlugin("Gage", 60);
        RunWithoutPlugin("IPP", 70);
        return HasPassed();
    }

private:
    std::string m_masters;
    std::string m_diag;

    std::string Configuration(const std::string& type, int clientPort, int serverPort, bool plugin) const
    {
        std::ostringstream text;
        text << "[Connection]\nMachineType=" << type << "\n[SERVER]\nPORTS=" << clientPort << "\n" << clientPort
             << "=IPLUSPLUS\n[" << type << "]\nHOST=127.0.0.1\nPORT=" << serverPort << "\nRETRY=0\nRETRYINTERVAL=0.2\nPollTime=50\n";
        if (plugin)
            text << "PlugIn1=" << VEK_COMPARE_PLUGIN << "\n";
        text << "[Logging]\nEnable=false\n[Comparator]\nGageMode=true\nDiagDir=" << m_diag << "\n[MasterData]\nDefaultPath="
             << m_masters << "\n";
        return text.str();
    }

    // The frame made, listening, a client connected; `operate` runs with the page and client.
    template <class Operate>
    void WithFrame(const std::string& type, bool plugin, int check, Operate operate)
    {
        const std::vector<int> ports = FreePorts(2);
        OrvaneLinkTestKit::Simulator simulator;
        if (!Assert(check, simulator.Start(ports[1]), "the simulator should start"))
            return;
        ProgramFolderConfig config(Configuration(type, ports[0], ports[1], plugin));
        OrvaneFrame frame;
        if (Assert(check + 1, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr),
                   (type + ": the main window should be made").c_str())) {
            vekCommandView* view = frame.GetCommandView();
            auto* page = view != nullptr ? dynamic_cast<OrvaneIPPDlgCommand*>(view->GetDialog()) : nullptr;
            auto* machine = dynamic_cast<OrvaneIPPInterface*>(frame.GetInterface());
            const bool listening = machine != nullptr && PumpUntil([&] {
                return machine->GetProxyMGR() != nullptr && machine->GetProxyMGR()->IsListening();
            });
            Client client;
            if (Assert(check + 2, page != nullptr && listening && client.ConnectTo(ports[0]),
                       (type + ": the command log should be shown and a client served").c_str()))
                operate(*page, client);
        }
        frame.CloseFrame();
    }

    // Sends the line and pumps until its tag completed or was refused; the line that ended it.
    static std::string Exchange(Client& client, const std::string& line)
    {
        const std::string tag = line.substr(0, 5);
        const size_t before = client.received.size();
        client.SendText(line + "\r\n");
        std::string last;
        PumpUntil([&] {
            std::istringstream in(client.received.substr(before));
            for (std::string got; std::getline(in, got);) {
                if (!got.empty() && got.back() == '\r')
                    got.pop_back();
                // Done with its completion, or with an error that ends it (the server's "!" for an
                // unknown command).
                if (got.compare(0, 6, tag + " ") == 0 && got.size() > 6 && (got[6] == '%' || got[6] == '!')) {
                    last = got;
                    return true;
                }
            }
            return false;
        });
        return last;
    }

    void RunGauge()
    {
        const std::string point = "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))";
        const Step steps[] = {
            {"the start",
             {"00001 StartSession()", "00002 OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"},
             "Master: Not Set"},
            {"a client's master run of PartA",
             {"00003 YQCompare(State(Master), Action(Start), Name(PartA))", "00004 " + point,
              "00005 YQCompare(Action(End))"},
             "Master: PartA"},
            {"a client's master run of PartB",
             {"00006 YQCompare(State(Master), Action(Start), Name(PartB))", "00007 " + point,
              "00008 YQCompare(Action(End))"},
             "Master: PartB"},
            {"a client's load of PartA",
             {"00009 YQCompare(State(Master), Action(Load), Name(PartA))"},
             "Master: PartA"},
            {"a client's load the plug-in refuses",
             {"00010 YQCompare(State(Master), Action(Load), Name(Broken))"},
             "Master: Not Set"},
            {"a client's load of PartB with its folder",
             {"00011 YQCompare(State(Master), Action(Load), Name(" + m_masters + "/PartB.mst))"},
             "Master: PartB"},
            // A load the comparator refuses before it reads any file (a measure run is under
            // way) leaves the master in use, which the run is measured against.
            {"a client's load refused during a measure run",
             {"00012 YQCompare(State(Measure), Action(Start))",
              "00013 YQCompare(State(Master), Action(Load), Name(PartA))", "00014 " + point,
              "00015 YQCompare(Action(End))"},
             "Master: PartB"},
            {"a client's reset of the measure run",
             {"00016 YQCompare(State(Measure), Action(Reset))"},
             "Master: PartB"},
            {"a client's reset of the master", {"00017 YQCompare(State(Master), Action(Reset))"}, "Master: Not Set"},
            {"a client's load of PartA after the reset",
             {"00018 YQCompare(State(Master), Action(Load), Name(PartA))"},
             "Master: PartA"},
            // A load of the calibration state (refused here: the master has no location) leaves
            // the master as it is.
            {"a client's load of a calibration",
             {"00019 YQCompare(State(Calibrate), Action(Load), Name(PartB), File(Cal))"},
             "Master: PartA"},
            {"a client's reset of everything", {"00020 YQCompare(State(Reset), Action(Reset))"}, "Master: Not Set"},
            {"a client's load of PartA after the full reset",
             {"00021 YQCompare(State(Master), Action(Load), Name(PartA))"},
             "Master: PartA"},
            // Refused as a master file that cannot be used: the master before it is gone too.
            {"a client's load of a master whose measurement has no point",
             {"00022 YQCompare(State(Master), Action(Load), Name(Hollow))"},
             "Master: Not Set"},
            {"a client's load of PartA after the master without points",
             {"00023 YQCompare(State(Master), Action(Load), Name(PartA))"},
             "Master: PartA"},
            // PartA.v3 was never saved; its earlier-rule file would be PartA's. The load is
            // refused before any file is read, and PartA stays in use.
            {"a client's load of a name never saved whose earlier-rule file is another master's",
             {"00024 YQCompare(State(Master), Action(Load), Name(PartA.v3))"},
             "Master: PartA"},
            {"a measure run after the refused load",
             {"00025 YQCompare(State(Measure), Action(Start))", "00026 " + point, "00027 YQCompare(Action(End))"},
             "Master: PartA",
             true},
        };
        WithFrame("Gage", true, 2, [&](OrvaneIPPDlgCommand& page, Client& client) {
            int check = 10;
            for (const Step& step : steps) {
                std::string answers;
                bool done = true;
                for (const std::string& line : step.lines)
                {
                    const std::string last = Exchange(client, line);
                    done = done && last.size() > 6 && last[6] == '%';
                    answers += " | " + last;
                }
                if (step.allDone)
                    Assert(check + 100, done,
                           (std::string("every line of ") + step.what + " should complete (answers" + answers + ")")
                               .c_str());
                PumpUntil([&] { return page.GetTitleText() == step.heading; }, 2000);
                AssertText(check++, page.GetTitleText(), step.heading,
                           (std::string("the heading after ") + step.what + " (answers" + answers + ")").c_str());
            }
        });
    }

    // Without a plug-in there is no master: the heading never reads "Master: ...", also not
    // after a client's comparator lines (which the server refuses).
    void RunWithoutPlugin(const std::string& type, int check)
    {
        WithFrame(type, false, check, [&](OrvaneIPPDlgCommand& page, Client& client) {
            Exchange(client, "00001 StartSession()");
            Exchange(client, "00002 YQCompare(State(Master), Action(Load), Name(PartA))");
            platform::MessageLoop::PumpFor(100);
            const std::string heading = page.GetTitleText().GetString();
            Assert(check + 5, heading.compare(0, 7, "Master:") != 0,
                   (type + " without a plug-in: the heading reads \"" + heading + "\", naming a master where none is kept").c_str());
        });
    }
};

VEK_REGISTER_UTEST(OrvaneMasterHeadingTest);
