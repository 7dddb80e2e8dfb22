// The Gage command dialog's mode buttons against a Gage machine interface behind a router as
// the frame's: each click sends the lines the interface sends, and after every click the
// pressed button is the mode the interface is in - also when a master is loaded while a mode
// is on, when a master cannot be loaded, and when the interface cannot switch at all.

#include "../appframework/vekAppFrameworkFixture.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneIPPGageDlgCommand.h"
#include "OrvaneIPPGageInterface.h"
#include "OrvanePanelsTestKit.h"
#include "vekButton.h"
#include "vekDlgBase.h"
#include "vekDlgMasterData.h"
#include "vekMessageBox.h"
#include "vekPageToolBar.h"
#include "vekUTest.h"

#include "plMessageLoop.h"

#include <string>
#include <vector>

using namespace OrvaneLinkTestKit;
using OrvanePanelsTestKit::Router;

namespace {

// Answers the master-data dialog as an operator would.
class GageDialog : public OrvaneIPPGageDlgCommand
{
public:
    explicit GageDialog(platform::Window* host) : OrvaneIPPGageDlgCommand(host, vekString("VEKLOGOW60")) {}
    vekString chosen;
    int answer = vekDlgBase::IDOK;
    std::vector<std::string> asked;   // mode and title of each question

protected:
    int RunMasterDataDialog(int mode, const vekString& title, vekFileName& file) override
    {
        asked.push_back(std::to_string(mode) + " " + title.GetString());
        file = vekFileName(chosen);
        return answer;
    }
};

// A Gage interface behind a router as the frame's, and the dialog that sends to it.
struct GageRig
{
    FrameServer server;
    LogDouble log;
    FrameDouble frame;
    OrvaneIPPGageInterface gage{"Gage", 1, &server};
    Router router;
    GageDialog dialog;

    // Unless started, the interface has no proxy.
    GageRig(platform::Window* host, bool started) : dialog(host)
    {
        server.machine = &gage;
        if (started)
            gage.Initialise(&frame, &log, false, nullptr);
        router.machine = &gage;
        dialog.SetEventTarget(&router);
        dialog.CreateModeless();
    }
    ~GageRig()
    {
        dialog.Destroy();
        server.machine = nullptr;
    }
};

} // namespace

class OrvaneGageDialogTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        SetMessageBoxesMuted(true);
        vekTestFrame host;
        host.Open(900, 600);
        CheckAgainstInterface(host);
        CheckWithoutProxy(host);
        SetMessageBoxesMuted(false);
        return HasPassed();
    }

private:
    GageDialog* m_dialog = nullptr;
    OrvaneIPPGageInterface* m_gage = nullptr;
    LogDouble* m_log = nullptr;

    std::vector<std::string> Received()
    {
        std::vector<std::string> lines;
        for (const auto& row : m_log->rows) {
            if (row.size() > 2 && row[0] == "Received")
                lines.push_back(row[1] + " " + row[2]);
        }
        m_log->rows.clear();
        return lines;
    }

    void Click(int id)
    {
        if (vekButton* button = m_dialog->GetToolBar()->FindButton(id))
            button->Click();
        platform::MessageLoop::PumpPending();
    }

    // The dialog shows exactly the interface's mode.
    void CheckInStep(int check, const char* step)
    {
        const bool same = m_dialog->IsModePressed(OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE) == m_gage->IsAlignOn()
                          && m_dialog->IsModePressed(OrvaneIPPGageDlgCommand::ID_MASTER_MODE) == m_gage->IsMasterOn()
                          && m_dialog->IsModePressed(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE) == m_gage->IsMeasureOn();
        Assert(check, same, (std::string("the buttons should show the interface's mode after ") + step).c_str());
        Assert(check, m_dialog->IsLoadMasterEnabled() == !m_gage->IsMasterOn(),
               (std::string("Load Master Data should be enabled exactly outside master mode after ") + step).c_str());
    }

    void CheckAgainstInterface(vekTestFrame& host)
    {
        Settings settings;
        Proxy proxy(settings);
        GageRig rig(&host, true);
        GageDialog& dialog = rig.dialog;
        OrvaneIPPGageInterface& gage = rig.gage;
        Router& router = rig.router;
        LogDouble& log = rig.log;
        m_dialog = &dialog;
        m_gage = &gage;
        m_log = &log;
        // Names as a file name writes them (the scratch folder may hold "//"). The master folder
        // is the scratch folder: the page names its masters below it.
        const std::string master = vekFileName((ScratchFolder() + "/gauge1.mst").c_str()).GetString();
        WriteFile(master, "master\n");
        const std::string saved = vekFileName((ScratchFolder() + "/newmaster.mst").c_str()).GetString();
        log.rows.clear();

        // Compare, Load Master Data, Compare.
        Click(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Assert(1, Received() == std::vector<std::string>({"00001 YQCompare(State(Measure), Action(Start))"}),
               "Compare should start measuring");
        CheckInStep(2, "Compare");
        Assert(3, m_dialog->IsModePressed(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE), "Compare should show pressed");
        dialog.chosen = vekString(master.c_str());
        Click(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        const std::vector<std::string> loading = Received();
        std::string sent;
        for (const std::string& line : loading)
            sent += line + " | ";
        Assert(4,
               loading == std::vector<std::string>({"99999 YQCompare(Action(End))",
                                                    "00001 YQCompare(State(Master), Action(Load), Name(gauge1.mst))"}),
               ("loading a master while comparing should end the compare mode, then load; sent " + sent).c_str());
        CheckInStep(5, "Load Master Data");
        AssertText(6, dialog.GetTitleText(), "Master: gauge1", "a loaded master's name should be the title, as at start-up");
        Click(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Assert(7, Received() == std::vector<std::string>({"00001 YQCompare(State(Measure), Action(Start))"}),
               "Compare after a load should start measuring again");
        CheckInStep(8, "Compare, Load Master Data, Compare");
        Assert(9, dialog.IsModePressed(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE), "Compare should show pressed again");

        // A master that is not there: nothing loads, the mode stays on and shows so, and the
        // master loaded stays named.
        dialog.chosen = vekString((ScratchFolder() + "/missing.mst").c_str());
        Click(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        Assert(10, Received().empty() && gage.IsMeasureOn(), "a missing master should send nothing");
        AssertText(10, dialog.GetTitleText(), "Master: gauge1", "a missing master leaves the loaded one named");
        CheckInStep(11, "loading a missing master");

        // Master Mode while comparing: the name asked for, End, then the master started.
        dialog.chosen = vekString(saved.c_str());
        Click(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        Assert(12,
               Received() ==
                   std::vector<std::string>({"99999 YQCompare(Action(End))",
                                             "00001 YQCompare(State(Master), Action(Start), Name(newmaster.mst))"}),
               "Master Mode while comparing should end compare and start the master under the chosen name");
        Assert(13, !dialog.asked.empty() && dialog.asked.back() == "3 Save Master Data",
               "Master Mode should ask for the name in save mode");
        AssertText(14, dialog.GetMasterFile(), saved.c_str(), "the chosen name should be kept");
        CheckInStep(15, "Master Mode");
        // A second click ends it, without asking again.
        const size_t questions = dialog.asked.size();
        Click(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        Assert(16, Received() == std::vector<std::string>({"99999 YQCompare(Action(End))"}) && dialog.asked.size() == questions,
               "a second Master Mode click should send End and ask nothing");
        CheckInStep(17, "Master Mode twice");
        Assert(18, !dialog.IsModePressed(OrvaneIPPGageDlgCommand::ID_MASTER_MODE), "no mode should be pressed");

        // Master Mode while comparing, its question left with Escape (no name, Cancel): nothing
        // is sent, compare stays on, and the master named before stays.
        Click(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Received();
        dialog.chosen = vekString();
        dialog.answer = vekDlgBase::IDCANCEL;
        Click(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        const std::vector<std::string> escaped = Received();
        Assert(40, escaped.empty() && gage.IsMeasureOn() && !gage.IsMasterOn(),
               ("Master Mode left with Escape should start nothing; sent " + std::to_string(escaped.size()) + " lines" +
                (escaped.empty() ? std::string() : ", the first \"" + escaped[0] + "\""))
                   .c_str());
        AssertText(41, dialog.GetMasterFile(), saved.c_str(),
                   "Master Mode left with Escape should keep the master named");
        CheckInStep(42, "Master Mode left with Escape");
        Click(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Received();
        dialog.answer = vekDlgBase::IDOK;

        // Alignment, then Compare: one pressed at a time, as the interface switches.
        Click(OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE);
        CheckInStep(19, "Alignment Mode");
        Click(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Assert(20,
               Received() == std::vector<std::string>({"00001 YQCompare(State(Master), Action(Align))",
                                                       "99999 YQCompare(Action(End))",
                                                       "00001 YQCompare(State(Measure), Action(Start))"}),
               "Alignment then Compare should align, end and measure");
        CheckInStep(21, "Alignment then Compare");

        // Load Master Data cancelled: nothing asked of the interface.
        dialog.answer = vekDlgBase::IDCANCEL;
        const size_t requests = router.requests.size();
        Click(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        Assert(22, router.requests.size() == requests && gage.IsMeasureOn(), "a cancelled load should send nothing");
        CheckInStep(23, "a cancelled load");
    }

    void CheckWithoutProxy(vekTestFrame& host)
    {
        vekUTestScratchFolder scratch("OrvaneGageDialogTest");
        vekTestConfigFile configFile(scratch, "[DEFAULT]\n");
        // An interface that never started has no proxy to take the mode lines.
        GageRig rig(&host, false);
        GageDialog& dialog = rig.dialog;
        OrvaneIPPGageInterface& gage = rig.gage;
        m_dialog = &dialog;
        m_gage = &gage;
        dialog.chosen = vekString("/tmp/any.mst");
        for (int id : {OrvaneIPPGageDlgCommand::ID_COMPARE_MODE, OrvaneIPPGageDlgCommand::ID_MASTER_MODE,
                       OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE}) {
            Click(id);
            Assert(30, !dialog.IsModePressed(id), "a mode the interface refused should not show pressed");
        }
        Assert(31, !gage.IsAlignOn() && !gage.IsMasterOn() && !gage.IsMeasureOn(),
               "an interface without a proxy should switch no mode");
        // Nor can it load a master: the title says so at start-up, and a load changes nothing.
        scratch.WriteFile("gauge2.mst", "master\n");
        const std::string master = Str(scratch / "gauge2.mst");
        vekConfig().WriteSectionString("MasterData", "LastSaved", master.c_str());
        dialog.OnEvent(49, nullptr);
        AssertText(32, dialog.GetTitleText(), "Master: Not Set", "a master an interface cannot load is not set");
        // A load the interface refused never reached the comparator: the master in use is as it
        // was, and so is the title that names it (the title follows the comparator's answers).
        dialog.SetTitle(vekString("Master: gauge1"));
        dialog.chosen = vekString(master.c_str());
        Click(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        AssertText(33, dialog.GetTitleText(), "Master: gauge1",
                   "a load refused before it reached the comparator should leave the title naming the master in use");
    }
};

VEK_REGISTER_UTEST(OrvaneGageDialogTest);
