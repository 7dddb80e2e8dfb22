// A run the operator starts on the Gage page belongs to the operator: the main window of
// machine type Gage in this process, the real comparator plug-in in its proxy in front of the
// I++ server simulator, and measuring clients on TCP. While Compare Mode or Master Mode is
// pressed, a client's comparator request that would start, end, load or reset a run is
// refused with 2008 naming the Gage page and does not reach the comparator: the client's
// points before and after it are compared (or learnt) in the same run, also when the End
// comes in one write behind a point, from a second client after the first left, and behind
// an action written inside another argument; the page
// shows the mode all along, and its heading the master in use. The page's own release then ends the run and is answered as the
// run ended: the compare run ends (the next point passes raw), the master run saves what the
// clients measured (loaded and compared afterwards by a client, now free to run it). Released
// while a client's point is still open at the server, the point is compared before the run
// ends; a master run with nothing measured is refused at its release and overwrites nothing.

#include "../appframework/vekAppFrameworkFixture.h"
#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneFrame.h"
#include "OrvaneGageTestKit.h"
#include "OrvaneIPPGageDlgCommand.h"
#include "OrvaneIPPGageInterface.h"
#include "OrvaneIPPMGR.h"
#include "vekCommandListCtrl.h"
#include "vekCommandView.h"
#include "vekDlgMasterData.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plFileSystem.h"
#include "plMessageLoop.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

using OrvaneGageTestKit::Field;
using OrvaneGageTestKit::Join;
using OrvaneGageTestKit::ProgramSettings;
using OrvaneLinkTestKit::DataLines;
using OrvaneLinkTestKit::ProgramFolderConfig;
using OrvaneLinkTestKit::Visible;
using vekCommsTestKit::Client;
using vekCommsTestKit::FreePorts;
using vekCommsTestKit::PumpUntil;

} // namespace

class OrvaneGageOperatorRunTest : public OrvaneGageTestKit::PageTest
{
    // Each server session reads nothing for so long after its third command: a client's
    // fourth command stays open at the server meanwhile.
    static constexpr int STALL_MS = 4000;
    // How far the part lies from where the master was learnt, along the surface normal (Z).
    static constexpr double OFFSET_Z = 0.25;

    static constexpr const char* FIRST_POINT = "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))";
    static constexpr const char* SECOND_POINT = "PtMeas(X(20), Y(20), Z(0), IJK(0,0,1))";
    // The comparator writes the direction with eight decimals; the simulator's own line does not.
    static constexpr const char* COMPARED_DIRECTION = "IJK(0.00000000,0.00000000,1.00000000)";

public:
    // A refusal is "&", the error, then "%": an answer is taken up to its "%".
    OrvaneGageOperatorRunTest() : PageTest(OrvaneGageTestKit::AnswerEnd::Completion) {}

    bool Run() override
    {
        platform::MessageLoop::Initialise();
        const ProgramSettings settings(ProgramSettings::XMLReports::ToErrorManager);
        vekUTestScratchFolder scratch("OrvaneGageOperatorRunTest");
        if (!Assert(1, scratch.IsValid() && scratch.MakeFolder("masters"), "no scratch folder"))
            return false;
        m_masters = scratch.GetPath().GetString() + std::string("/masters");
        RunGauge(scratch.GetPath().GetString());
        return HasPassed();
    }

private:
    std::string m_masters;
    double m_er = std::nan(""); // the tip radius the master was learnt with
    vekActiveDialogDriver<vekDlgMasterData> m_masterDriver;

    void RunGauge(const std::string& folder)
    {
        const std::vector<int> ports = FreePorts(2);
        OrvaneLinkTestKit::Simulator simulator;
        if (!Assert(2,
                    simulator.Start(ports[1],
                                    {"-mutex", "OrvaneGageOperatorRunMutex", "-stall", "3", std::to_string(STALL_MS)}),
                    "the simulator should start"))
            return;
        ProgramFolderConfig config(OrvaneGageTestKit::GaugeConfiguration(ports[0], ports[1], folder, m_masters));
        OrvaneFrame frame;
        if (Assert(3, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr),
                   "the Gage main window should be made"))
            Operate(frame, ports[0]);
        frame.CloseFrame();
    }

    void Operate(OrvaneFrame& frame, int clientPort)
    {
        vekCommandView* view = frame.GetCommandView();
        m_page = view != nullptr ? dynamic_cast<OrvaneIPPGageDlgCommand*>(view->GetDialog()) : nullptr;
        m_gage = dynamic_cast<OrvaneIPPGageInterface*>(frame.GetInterface());
        if (!Assert(4, m_page != nullptr && m_gage != nullptr, "the Commands page should be the Gage page"))
            return;
        frame.Show(true);
        frame.SetRect(platform::Rect{0, 0, 1024, 768});
        const bool listening =
            PumpUntil([&] { return m_gage->GetProxyMGR() != nullptr && m_gage->GetProxyMGR()->IsListening(); });
        if (!Assert(5, listening, "the gauge should listen for clients"))
            return;
        Client first;
        if (!Connect(6, first, clientPort, false))
            return;
        // A master learnt by the client itself, loaded, and the part moved.
        Answered(7, Exchange("00003", "YQCompare(State(Master), Action(Start), Name(Part))"),
                 "the client's master start");
        const std::vector<std::string> learnt = Exchange("00004", FIRST_POINT);
        m_er = Field(DataLines(learnt), "ER");
        Answered(7, learnt, "the client's master point");
        Answered(7, Exchange("00005", SECOND_POINT), "the client's second master point");
        Answered(7, Exchange("00006", "YQCompare(Action(End))"), "the client's master end");
        Answered(7, Exchange("00007", "YQCompare(State(Master), Action(Load), Name(Part))"),
                 "the client's master load");
        Answered(7, Exchange("00008", "SimPartOffset(0, 0, 0.25)"), "the simulator moves the part");
        LoadByOtherName();

        Client second;
        if (CompareRun(first, second, clientPort))
            MasterRun(second, clientPort);
        ReleasedWhileOpen(clientPort);
        NothingLearnt();
        m_client = nullptr;
    }

    // Compare Mode pressed: the clients' End and Load are refused, their points compared
    // before and after; Compare Mode released ends the run.
    bool CompareRun(Client& first, Client& second, int clientPort)
    {
        PressMode(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(10, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE, "Compare Mode pressed");
        Compared(11, Exchange("00010", FIRST_POINT), "the first point of the operator's run");
        Refused(12, Exchange("00011", "YQCompare(Action(End))"), "the client's End");
        Shows(13, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE, "after the client's End");
        Compared(14, Exchange("00012", SECOND_POINT), "the point after the client's End");
        // The End in one write behind the part's next point.
        const std::vector<std::vector<std::string>> both =
            Pipelined({{"00013", FIRST_POINT}, {"00014", "YQCompare(State(Measure), Action(End))"}});
        Compared(15, both[0], "the point the End was sent behind");
        Refused(16, both[1], "the End behind the point");
        Compared(17, Exchange("00015", SECOND_POINT), "the part's second point after the pipelined End");

        // The first client leaves; the next one is refused alike, a Load too.
        m_client = nullptr;
        first.Close();
        if (!Connect(20, second, clientPort))
            return false;
        Compared(21, Exchange("00003", FIRST_POINT), "the next client's point");
        Refused(22, Exchange("00004", "YQCompare(Action(End))"), "the next client's End");
        Refused(23, Exchange("00005", "YQCompare(State(Master), Action(Load), Name(Part))"), "the next client's Load");
        Refused(24, Exchange("00006", "YQCompare(State(Master), Action(Reset))"), "the next client's Reset");
        Refused(24, Exchange("00016", "yqcompare(Action(end))"), "the next client's End in other letter case");
        // An End the comparator reads where the proxy would read another action first.
        Refused(24, Exchange("00017", "YQCompare(Name(Action(Measure)), Action(End))"),
                "the next client's End behind an action inside its name");
        // The refused Load reached no comparator: the heading still shows the master in use.
        AssertText(24, m_page->GetTitleText(), "Master: Part", "the heading after the refused Load");
        Compared(25, Exchange("00007", SECOND_POINT), "the next client's point after its End");
        Shows(26, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE, "after the next client's End");

        // Released: the page's End ends the run, answered as it ended, and points pass raw.
        NewLog();
        PressMode(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(27, 0, "Compare Mode released");
        OwnEndAnswered(28, "Compare Mode released");
        const std::vector<std::string> raw = Exchange("00008", FIRST_POINT);
        Assert(29, DataLines(raw).size() == 1 && Join(raw).find(COMPARED_DIRECTION) == std::string::npos,
               ("after Compare Mode is released the point should pass as the server sent it: " + Join(raw)).c_str());
        return true;
    }

    // Master Mode pressed: the clients' End and Load are refused, the points before and after
    // them learnt; Master Mode released saves the master, which a client then loads and
    // compares with.
    void MasterRun(Client& second, int clientPort)
    {
        CancelNextMasterDialog();
        PressMode(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        Shows(30, OrvaneIPPGageDlgCommand::ID_MASTER_MODE, "Master Mode pressed");
        Answered(31, Exchange("00009", FIRST_POINT), "the master point of the operator's run");
        Refused(32, Exchange("00010", "YQCompare(Action(End))"), "the client's End in the master run");
        Refused(33, Exchange("00011", "YQCompare(State(Master), Action(Load), Name(Part))"),
                "the client's Load in the master run");
        Refused(34, Exchange("00012", "YQCompare(State(Master), Action(Start), Name(Other))"),
                "the client's Start in the master run");
        Shows(35, OrvaneIPPGageDlgCommand::ID_MASTER_MODE, "after the client's End");
        m_client = nullptr;
        second.Close();
        Client third;
        if (!Connect(36, third, clientPort))
            return;
        Refused(37, Exchange("00003", "YQCompare(Action(End))"), "the third client's End in the master run");
        Answered(38, Exchange("00004", SECOND_POINT), "the second master point, from the third client");
        Shows(39, OrvaneIPPGageDlgCommand::ID_MASTER_MODE, "after the third client's End");

        NewLog();
        PressMode(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        Shows(40, 0, "Master Mode released");
        OwnEndAnswered(41, "Master Mode released");
        const std::string master = m_masters + "/" + OrvaneIPPGageDlgCommand::DEFAULT_MASTER_NAME + ".mst";
        Assert(42, platform::FileSystem::Exists(master),
               ("the operator's master should be saved as " + master).c_str());

        // No run is the operator's now: the client loads that master and compares both points.
        Answered(43,
                 Exchange("00005", std::string("YQCompare(State(Master), Action(Load), Name(") +
                                       OrvaneIPPGageDlgCommand::DEFAULT_MASTER_NAME + "))"),
                 "the client's load of the operator's master");
        Answered(43, Exchange("00006", "YQCompare(State(Measure), Action(Start))"), "the client's measure start");
        // Learnt and measured where the part lies now: no offset left.
        Compared(44, Exchange("00007", FIRST_POINT), "the first point against the operator's master", 0.0);
        Compared(44, Exchange("00008", SECOND_POINT), "the second point against the operator's master", 0.0);
        Answered(45, Exchange("00009", "YQCompare(Action(End))"), "the client's measure end");
        m_client = nullptr;
        third.Close();
    }

    // A client connects and sets up its session; the part is moved unless learnt in place.
    // The server's session is new when the client before it left: the part's offset with it.
    // Compare Mode released while a client's point is still open at the server: the point is
    // compared, then the run ends and the page's End is answered as it ended.
    void ReleasedWhileOpen(int clientPort)
    {
        Client fourth;
        if (!Connect(50, fourth, clientPort))
            return;
        PressMode(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(51, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE, "Compare Mode pressed for the fourth client");
        const size_t before = fourth.received.size();
        fourth.SendText(std::string("00003 ") + FIRST_POINT + "\r\n");
        bool open = false;
        PumpUntil(
            [&]
            {
                for (const std::string& row : NewLog())
                    open = open || row.compare(0, 15, "Received|00003|") == 0;
                return open;
            });
        Assert(52, open && fourth.received.find("00003 %", before) == std::string::npos,
               "the fourth client's point should be open at the server when Compare Mode is released");
        PressMode(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(53, 0, "Compare Mode released while the client's point is open");
        Compared(54, Answer("00003", before), "the point open when Compare Mode was released", 0.0);
        OwnEndAnswered(55, "Compare Mode released while the client's point was open");
        const std::vector<std::string> raw = Exchange("00004", FIRST_POINT);
        Assert(56, DataLines(raw).size() == 1 && Join(raw).find(COMPARED_DIRECTION) == std::string::npos,
               ("after the run ended the point should pass as the server sent it: " + Join(raw)).c_str());
        m_client = nullptr;
        fourth.Close();
    }

    // Master Mode pressed and released with nothing measured: the page's End is refused, the
    // master saved before stays as it was, and the page shows no mode.
    void NothingLearnt()
    {
        const std::string master = m_masters + "/" + OrvaneIPPGageDlgCommand::DEFAULT_MASTER_NAME + ".mst";
        const std::string saved = OrvaneLinkTestKit::ReadFile(master);
        CancelNextMasterDialog();
        PressMode(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        Shows(60, OrvaneIPPGageDlgCommand::ID_MASTER_MODE, "Master Mode pressed again");
        NewLog();
        PressMode(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        Shows(61, 0, "Master Mode released with nothing measured");
        std::string all;
        const std::vector<std::string> answers = OwnEndAnswer(all);
        bool refused = false;
        for (const std::string& answer : answers)
            refused = refused ||
                      (answer.compare(0, 2, "! ") == 0 && answer.find("nothing was measured") != std::string::npos);
        Assert(62, refused,
               ("the page's End of a master run with nothing measured should be refused, saying so:" + all).c_str());
        Assert(63, !saved.empty() && OrvaneLinkTestKit::ReadFile(master) == saved,
               ("the master saved before should stay as it was: " + master).c_str());
    }

    bool Connect(int check, Client& client, int port, bool moved = true)
    {
        m_client = &client;
        if (!Assert(check, client.ConnectTo(port), "a client should connect"))
            return false;
        return Answered(check, Exchange("00001", "StartSession()"), "StartSession") &&
               Answered(check, Exchange("00002", "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"),
                        "point report format") &&
               (!moved ||
                Answered(check, Exchange("00090", "SimPartOffset(0, 0, 0.25)"), "the simulator moves the part"));
    }

    // The next master-data dialog is cancelled, which names the default master in the master
    // folder.
    void CancelNextMasterDialog()
    {
        m_masterDriver.Start([this] { return RunningMasterDialog(); },
                             [](vekDlgMasterData& dialog)
                             {
                                 ClickControl(dialog, vekDlgBase::IDCANCEL);
                                 PumpUntil([&] { return !dialog.IsVisible(); });
                                 if (dialog.IsVisible())
                                     dialog.EndDialog(vekDlgBase::IDCANCEL);
                             });
    }

    // The operator's Load Master Data with "Part.v3" typed, where a file of that very name
    // lies beside Part.mst: the gauge would read Part.v3.mst, which is not there, and Part.mst
    // loads only as Part. OK stays disabled, the dialog says why, and the master in use stays.
    void LoadByOtherName()
    {
        const std::string literal = m_masters + "/Part.v3";
        OrvaneLinkTestKit::WriteFile(literal, "not a master\n");
        bool enabled = true;
        bool acted = false;
        std::string reason;
        m_masterDriver.Start([this] { return RunningMasterDialog(); },
                             [&](vekDlgMasterData& dialog)
                             {
                                 dialog.GetFileField().SetFocus();
                                 platform::Input::TypeText(dialog.GetFileField(), "Part.v3");
                                 platform::MessageLoop::PumpPending();
                                 enabled = dialog.GetOkButton().IsEnabled();
                                 if (platform::Window* label = dialog.GetControl(vekDlgMasterData::IDC_REASON))
                                     reason = label->GetText();
                                 ClickControl(dialog, enabled ? vekDlgBase::IDOK : vekDlgBase::IDCANCEL);
                                 PumpUntil([&] { return !dialog.IsVisible(); });
                                 if (dialog.IsVisible())
                                     dialog.EndDialog(vekDlgBase::IDCANCEL);
                                 acted = true;
                             });
        Assert(9, Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER), "the page should have Load Master Data");
        PumpUntil([&] { return acted; });
        Assert(9, !enabled && reason.find("load it as Part") != std::string::npos,
               ("Load Master Data with Part.v3 typed should keep OK disabled and say why; said \"" + reason + "\"")
                   .c_str());
        platform::MessageLoop::PumpFor(200);
        AssertText(9, m_page->GetTitleText(), "Master: Part", "the heading after Load Master Data with Part.v3 typed");
        std::remove(literal.c_str());
    }

    // A real click on the page's mode button, which it must have.
    void PressMode(int id) { Assert(8, Press(id), "the page should have the mode button"); }

    // The answer lines of the page's End since the last look at the log (the log's rows in
    // `all`): up to its completion or its error.
    std::vector<std::string> OwnEndAnswer(std::string& all)
    {
        std::string tag;
        std::vector<std::string> answers;
        PumpUntil(
            [&]
            {
                for (const std::string& row : NewLog())
                {
                    all += "\n    " + row;
                    if (tag.empty() && row.compare(0, 9, "Received|") == 0 &&
                        row.find("|YQCompare(Action(End))") != std::string::npos)
                        tag = row.substr(9, 5);
                    else if (!tag.empty() && row.compare(0, 11, "Sent|" + tag + "|") == 0)
                        answers.push_back(row.substr(11));
                }
                return !answers.empty() && (answers.back() == "%" || answers.back()[0] == '!');
            });
        return answers;
    }

    // The page's End went out and was answered with its completion and no error.
    void OwnEndAnswered(int check, const char* what)
    {
        std::string all;
        const std::vector<std::string> answers = OwnEndAnswer(all);
        Assert(
            check, !answers.empty() && answers.back() == "%" && Join(answers).find("!") == std::string::npos,
            (std::string(what) + ": the page's End should be answered as the run ended, with no error:" + all).c_str());
    }

    // The commands sent in one write; each one's answer lines.
    std::vector<std::vector<std::string>> Pipelined(const std::vector<std::pair<std::string, std::string>>& commands)
    {
        std::vector<std::vector<std::string>> answers(commands.size());
        if (m_client == nullptr)
            return answers;
        const size_t before = m_client->received.size();
        std::string text;
        for (const auto& command : commands)
            text += command.first + " " + command.second + "\r\n";
        m_client->SendText(text);
        for (size_t i = 0; i < commands.size(); ++i)
            answers[i] = Answer(commands[i].first, before);
        return answers;
    }

    // Compared with the master: in the comparator's format, the part's offset from the master.
    void Compared(int check, const std::vector<std::string>& lines, const char* what, double offset = OFFSET_Z)
    {
        const std::vector<std::string> data = DataLines(lines);
        const double z = Field(data, "Z");
        Assert(check,
               Answered(check, lines, what) && data.size() == 1 &&
                   data[0].find(COMPARED_DIRECTION) != std::string::npos && std::fabs(z - (m_er + offset)) <= 1e-6,
               (std::string(what) + " should be compared with the master (Z the tip radius plus " +
                std::to_string(offset) + "): " + Visible(Join(lines)))
                   .c_str());
    }

    // Refused with 2008, the Gage page named, and ended.
    void Refused(int check, const std::vector<std::string>& lines, const char* what)
    {
        const std::string all = Join(lines);
        Assert(check,
               lines.size() == 3 && lines[0] == "&" && lines[1].compare(0, 17, "! Error(3, 2008, ") == 0 &&
                   lines[1].find("Gage page") != std::string::npos && lines[2] == "%",
               (std::string(what) + " should be refused with 2008 naming the Gage page: " + Visible(all)).c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneGageOperatorRunTest);
