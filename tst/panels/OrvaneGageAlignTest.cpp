// The comparator gauge's align sequence worked from the Gage page as an operator works it:
// the main window of machine type Gage in this process, with the real comparator plug-in in
// its proxy in front of the I++ server simulator, and a measuring client on TCP. The operator
// presses Alignment Mode, the client measures the alignment point; Master Mode (the master's
// name chosen with the master-data dialog's Browse), the client measures the master; Master
// Mode again saves it; Load Master Data loads it ("Master: <name>" the page's title; a master
// the plug-in cannot read leaves no master, "Master: Not Set", and chosen while comparing
// leaves no mode pressed, as
// the gauge is in none); Compare Mode, and the client's part is aligned and
// compared by itself; Compare Mode again ends. After each press the page shows the mode, its
// log the lines and the plug-in's messages; the server got the client's measuring commands
// and none of the page's requests. A master chosen outside the master folder is refused and
// shows no mode. View > Show Last Report writes the state-data file (valid against its schema,
// as the saved master is) and shows its page in the report view: every value of the file in
// it, every file it links beside it. The page's own lines never reuse a tag a client has open.
// Compare Mode pressed before a client connects outlives the client's connect. All of it twice:
// with the master folder named whole, and relative to the working folder.

#include "../appframework/vekAppFrameworkFixture.h"
#include "../comms/vekCommsTestKit.h"
#include "../comparator/vekReportCells.h"
#include "../link/OrvaneLinkTestKit.h"
#include "OrvaneFrame.h"
#include "OrvaneGageTestKit.h"
#include "OrvaneIPPGageDlgCommand.h"
#include "OrvaneIPPGageInterface.h"
#include "OrvaneIPPMGR.h"
#include "vekCommandListCtrl.h"
#include "vekCommandView.h"
#include "vekDataPath.h"
#include "vekDlgMasterData.h"
#include "vekHtmlView.h"
#include "vekTabbedSplitter.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDoc.h"
#include "vekXMLErrorRep.h"

#include "plFileSystem.h"
#include "plMessageLoop.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using OrvaneGageTestKit::Field;
using OrvaneGageTestKit::Join;
using OrvaneGageTestKit::Lines;
using OrvaneGageTestKit::ProgramSettings;
using OrvaneLinkTestKit::DataLines;
using OrvaneLinkTestKit::ProgramFolderConfig;
using OrvaneLinkTestKit::Visible;
using vekCommsTestKit::Client;
using vekCommsTestKit::FreePorts;
using vekCommsTestKit::PumpUntil;

// How far the part lies from where the master was learnt, along the surface normal (Z).
constexpr double OFFSET_Z = 0.25;

const char* const ALIGN_POINT = "PtMeas(X(0), Y(0), Z(0), IJK(0,0,1))";
const char* const MASTER_POINT = "PtMeas(X(10), Y(20), Z(0), IJK(0,0,1))";

// A cell a page should show: a text as it is, or a number of the state file to so many
// decimals.
struct Cell
{
    std::string text;
    int decimals = -1; // -1: the text exactly
};
using CellRow = std::vector<Cell>;

bool Shown(const Cell& cell, const std::string& shown)
{
    if (cell.decimals < 0)
        return shown == cell.text;
    const size_t point = shown.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
    char* end = nullptr;
    const double value = std::strtod(shown.c_str(), &end);
    return !shown.empty() && *end == 0 && decimals == cell.decimals &&
           std::fabs(value - std::strtod(cell.text.c_str(), nullptr)) <= 0.5 * std::pow(10.0, -cell.decimals) + 1e-9;
}

std::string Describe(const CellRow& row)
{
    std::string text;
    for (const Cell& cell : row)
        text += "[" + cell.text + (cell.decimals >= 0 ? " to " + std::to_string(cell.decimals) : std::string()) + "]";
    return text;
}

xmlNode* ChildNamed(xmlNode* node, const char* name)
{
    for (xmlNode* child = node != nullptr ? node->children : nullptr; child != nullptr; child = child->next)
        if (vekReportCells::Named(child, name))
            return child;
    return nullptr;
}

std::vector<xmlNode*> ChildrenNamed(xmlNode* node, const char* name)
{
    std::vector<xmlNode*> found;
    for (xmlNode* child = node != nullptr ? node->children : nullptr; child != nullptr; child = child->next)
        if (vekReportCells::Named(child, name))
            found.push_back(child);
    return found;
}

std::string ValueOf(xmlNode* node, const char* name)
{
    xmlNode* child = ChildNamed(node, name);
    return child != nullptr ? vekReportCells::TextOf(child) : std::string("(no ") + name + ")";
}

void AddPoint(CellRow& row, xmlNode* point, bool radius)
{
    for (const char* axis : {"X", "Y", "Z"})
        row.push_back({ValueOf(ChildNamed(point, "Coordinate"), axis), 4});
    for (const char* axis : {"I", "J", "K"})
        row.push_back({ValueOf(ChildNamed(point, "Vector"), axis), 6});
    if (radius)
        row.push_back({ValueOf(point, "ER"), 4});
}

CellRow Texts(std::initializer_list<const char*> texts)
{
    CellRow row;
    for (const char* text : texts)
        row.push_back({text});
    return row;
}

// What the page of a state-data file shows, read from the file itself: per state and
// measurement its statistics, its compared points and its raw points, in file order.
std::vector<CellRow> StateRows(xmlNode* root)
{
    std::vector<CellRow> rows;
    for (xmlNode* state : ChildrenNamed(root, "State"))
    {
        xmlChar* type = xmlGetProp(state, reinterpret_cast<const xmlChar*>("type"));
        const std::string stateType = type != nullptr ? reinterpret_cast<const char*>(type) : "";
        xmlFree(type);
        int number = 0;
        for (xmlNode* measurement : ChildrenNamed(ChildNamed(state, "Measurements"), "Measurement"))
        {
            rows.push_back({{stateType + ": Measurement " + std::to_string(++number)}});
            rows.push_back(Texts({"Range", "Mean", "Std Dev", "Points", "Invalid", "Out of Tolerance"}));
            xmlNode* statistics = ChildNamed(measurement, "Statistics");
            rows.push_back({{ValueOf(statistics, "Range"), 4}, {ValueOf(statistics, "Mean"), 4},
                            {ValueOf(statistics, "StdDev"), 4}, {ValueOf(statistics, "NumPoints")},
                            {ValueOf(statistics, "InvalidCount")}, {ValueOf(statistics, "OutTolCount")}});
            rows.push_back(Texts({"Compared Points"}));
            rows.push_back(Texts({"N", "X", "Y", "Z", "I", "J", "K", "mX", "mY", "mZ", "mI", "mJ", "mK", "ER", "D"}));
            for (xmlNode* point : ChildrenNamed(ChildNamed(measurement, "Comparison"), "Point"))
            {
                xmlChar* num = xmlGetProp(point, reinterpret_cast<const xmlChar*>("num"));
                CellRow row{{num != nullptr ? reinterpret_cast<const char*>(num) : ""}};
                xmlFree(num);
                AddPoint(row, ChildNamed(point, "Nominal"), false);
                if (xmlNode* measured = ChildNamed(point, "Measured"))
                {
                    AddPoint(row, measured, true);
                    row.push_back({ValueOf(point, "Error"), 4});
                }
                else
                {
                    row.push_back({"No match"});
                    row.push_back({ValueOf(point, "Error")});
                }
                rows.push_back(row);
            }
            rows.push_back(Texts({"Raw Points"}));
            rows.push_back(Texts({"N", "X", "Y", "Z", "I", "J", "K", "ER"}));
            int raw = 0;
            for (xmlNode* measured : ChildrenNamed(ChildNamed(measurement, "Raw"), "Measured"))
            {
                CellRow row{{std::to_string(++raw)}};
                AddPoint(row, measured, true);
                rows.push_back(row);
            }
        }
    }
    return rows;
}

} // namespace

class OrvaneGageAlignTest : public OrvaneGageTestKit::PageTest
{
public:
    // An answer is taken as ended at its "%", or as soon as its last line so far is an error.
    OrvaneGageAlignTest() : PageTest(OrvaneGageTestKit::AnswerEnd::AnyError) {}

    bool Run() override
    {
        platform::MessageLoop::Initialise();
        const ProgramSettings settings(ProgramSettings::XMLReports::ToErrorManager);
        vekUTestScratchFolder scratch("OrvaneGageAlignTest");
        // The first run's master folder holds a letter and a "#" no command carries: the page
        // names its masters below it.
        if (!Assert(m_base + 1,
                    scratch.IsValid() && scratch.MakeFolder("masters") &&
                        scratch.MakeFolder("Pr\xc3\xbc"
                                           "fmittel#2"),
                    "no scratch folder"))
            return false;
        const std::string folder = scratch.GetPath().GetString();
        m_masters = folder + "/Pr\xc3\xbc"
                             "fmittel#2";
        m_record = folder + "/server.txt";
        RunGauge(m_masters, 0);
        // A master folder named relative to the working folder: the names the page chooses in
        // it are the plug-in's too.
        const std::filesystem::path working = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        std::remove(m_record.c_str());
        m_masters = folder + "/masters";
        RunGauge("masters", 100);
        std::filesystem::current_path(working);
        return HasPassed();
    }

private:
    int m_base = 0;     // added to each check's number: one range per run
    std::string m_masters;
    std::string m_diag;
    std::error_code m_error;
    std::string m_record;
    vekActiveDialogDriver<vekDlgMasterData> m_masterDriver;
    vekFileDialogDriver m_fileDriver;

    // The main window of type Gage with the master folder as given, in front of a simulator.
    void RunGauge(const std::string& masterFolder, int base)
    {
        m_base = base;
        // Each run's diagnostic files in a folder of their own: the newest file there is the
        // run's own.
        m_diag = std::filesystem::path(m_masters).parent_path().string() + "/diag" + std::to_string(base);
        std::filesystem::create_directories(m_diag);
        const std::vector<int> ports = FreePorts(2);
        OrvaneLinkTestKit::Simulator simulator;
        if (!Assert(m_base + 2,
                    simulator.Start(ports[1], {"-record", m_record, "-mutex", "OrvaneGageAlignMutex", "-nocomplete", "GoTo"}),
                    "the simulator should start"))
            return;
        // One configuration, in the program's folder, for the program and the plug-in.
        ProgramFolderConfig config(OrvaneGageTestKit::GaugeConfiguration(ports[0], ports[1], m_diag, masterFolder));
        OrvaneFrame frame;
        if (Assert(m_base + 3, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr),
                   "the Gage main window should be made"))
            Operate(frame, ports[0]);
        frame.CloseFrame();
    }

    void Operate(OrvaneFrame& frame, int clientPort)
    {
        vekCommandView* view = frame.GetCommandView();
        m_page = view != nullptr ? dynamic_cast<OrvaneIPPGageDlgCommand*>(view->GetDialog()) : nullptr;
        m_gage = dynamic_cast<OrvaneIPPGageInterface*>(frame.GetInterface());
        if (!Assert(m_base + 4, m_page != nullptr && m_gage != nullptr, "the Commands page should be the Gage page"))
            return;
        frame.Show(true);
        frame.SetRect(platform::Rect{0, 0, 1024, 768});
        const bool listening = PumpUntil([&] {
            return m_gage->GetProxyMGR() != nullptr && m_gage->GetProxyMGR()->IsListening();
        });
        if (!Assert(m_base + 5, listening, "the gauge should listen for clients"))
            return;
        Client client;
        m_client = &client;
        if (!Assert(m_base + 6, client.ConnectTo(clientPort), "a client should connect"))
            return;
        m_logSeen = m_page->GetList().GetVirtualRowCount();
        ReportViewButton();
        AlignSequence();
        ShowLastReport(frame);
        TagsOfOpenCommands();
        m_client = nullptr;
        client.Close();
        OperatorRunOutlivesClients(clientPort);
    }

    // Compare Mode pressed while no client is connected is the operator's run: the client
    // that connects then (the server link made anew) has its point compared, and the page
    // still shows the mode, as the gauge is still in it.
    void OperatorRunOutlivesClients(int clientPort)
    {
        // The alignment mode left on by the last step: released, and the master loaded again
        // (an alignment run starts from nothing).
        Press(OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE);
        PumpUntil([&] { return m_gage->GetProxyMGR() != nullptr && !m_gage->GetProxyMGR()->IsServerConnected(); });
        const std::string master = m_masters + "/" + (m_base == 0 ? "Part" : "RelativePart") + ".mst";
        vekFileDialogSeen seen;
        bool asked = false;
        std::string chosen;
        AnswerMasterDialog(master, asked, chosen, seen);
        Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        Press(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(m_base + 60, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE, "Compare Mode pressed before a client connects");
        Client next;
        m_client = &next;
        if (!Assert(m_base + 61, next.ConnectTo(clientPort), "the next client should connect"))
            return;
        Answered(m_base + 62, Exchange("00001", "StartSession()"), "the next client's StartSession");
        Answered(m_base + 63, Exchange("00002", "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");
        Answered(m_base + 64, Exchange("00003", "SimPartOffset(0, 0, 0.25)"), "the simulator moves the part");
        const std::vector<std::string> data = DataLines(Exchange("00004", MASTER_POINT));
        // Compared, so in the comparator's own format, not the server's line.
        const std::string comparator = "IJK(0.00000000,0.00000000,1.00000000)";
        Assert(m_base + 65, data.size() == 1 && data[0].find(comparator) != std::string::npos,
               ("the point of a client that connected after Compare Mode should be compared: " + Join(data)).c_str());
        Shows(m_base + 66, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE, "Compare Mode after a client connected");
        Press(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(m_base + 67, 0, "Compare Mode released");
        m_client = nullptr;
        next.Close();
    }

    // Show Report View goes in and out with each click, pressed or not.
    void ReportViewButton()
    {
        const bool first = m_page->IsReportViewPressed();
        Press(OrvaneIPPGageDlgCommand::ID_SHOW_REPORT_VIEW);
        const bool second = m_page->IsReportViewPressed();
        Press(OrvaneIPPGageDlgCommand::ID_SHOW_REPORT_VIEW);
        Assert(m_base + 7, second != first && m_page->IsReportViewPressed() == first,
               ("two clicks on Show Report View should switch it and back: " + std::to_string(first) + ", " +
                std::to_string(second) + ", " + std::to_string(m_page->IsReportViewPressed()))
                   .c_str());
    }

    // The operator's sequence: align, learn the master, compare a part, end.
    void AlignSequence()
    {
        Answered(m_base + 10, Exchange("00001", "StartSession()"), "StartSession");
        Answered(m_base + 11, Exchange("00002", "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())"), "point report format");

        // Compare Mode with no master starts no run: the page shows no mode, its log why.
        NewLog();
        Press(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(m_base + 68, 0, "Compare Mode pressed with no master");
        bool noMaster = false;
        for (const std::string& row : NewLog())
            noMaster = noMaster || row.find("|! Error(3, 2014, \"No Master Data present") != std::string::npos;
        Assert(m_base + 69, noMaster, "Compare Mode with no master should be refused with 2014 saying there is none");

        Press(OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE);
        Shows(m_base + 12, OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE, "Alignment Mode pressed");
        LogHas(m_base + 13, {"Received|00001|YQCompare(State(Master), Action(Align))", "Plugin|00001|Start Master Alignment"},
               "Alignment Mode");
        Answered(m_base + 14, Exchange("00003", ALIGN_POINT), "the alignment point");

        // Master Mode: the name is chosen with Browse in the master folder.
        // Each run learns a master of its own.
        const std::string name = m_base == 0 ? "Part" : "RelativePart";
        const std::string master = m_masters + "/" + name + ".mst";
        vekFileDialogSeen seen;
        std::string chosen;
        bool asked = false;
        AnswerMasterDialog(master, asked, chosen, seen);
        Press(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        Assert(m_base + 15, asked && chosen == master,
               ("Master Mode should ask for the master's name (" + std::string(asked ? "asked" : "not asked") +
                "); Browse chose \"" + chosen + "\" in the file dialog \"" + seen.title + "\", expected \"" + master + "\"")
                   .c_str());
        Shows(m_base + 16, OrvaneIPPGageDlgCommand::ID_MASTER_MODE, "Master Mode pressed");
        LogHas(m_base + 17,
               {"Received|99999|YQCompare(Action(End))", "Plugin|99999|End Master Alignment",
                "Received|00001|YQCompare(State(Master), Action(Start), Name(" + name + ".mst))",
                "Plugin|00001|StartMasterCompare"},
               "Master Mode after Alignment Mode");
        const std::vector<std::string> learnt = Exchange("00004", MASTER_POINT);
        Answered(m_base + 18, learnt, "the master point");

        Press(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        Shows(m_base + 19, 0, "Master Mode released");
        LogHas(m_base + 20, {"Received|99999|YQCompare(Action(End))", "Plugin|99999|End Master"}, "Master Mode again");
        if (!Assert(m_base + 21, platform::FileSystem::Exists(master), ("the master should be saved as " + master).c_str()))
            return;

        // The saved master loaded again: its name becomes the page's title.
        bool askedToLoad = false;
        std::string toLoad;
        AnswerMasterDialog(master, askedToLoad, toLoad, seen);
        Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        Assert(m_base + 33, askedToLoad && toLoad == master, ("Load Master Data should load the chosen master: " + toLoad).c_str());
        LogHas(m_base + 34,
               {"Received|00001|YQCompare(State(Master), Action(Load), Name(" + name + ".mst))", "Sent|00001|%"},
               "Load Master Data");
        AssertText(m_base + 35, m_page->GetTitleText(), ("Master: " + name).c_str(),
                   "the loaded master's name should be the page's title, in the heading's one form");
        Shows(m_base + 36, 0, "after Load Master Data");
        // A master file the plug-in cannot read: the comparator keeps no master after refusing
        // it, and the title says so.
        const std::string broken = m_masters + "/Broken.mst";
        OrvaneLinkTestKit::WriteFile(broken, "not a master\n");
        AnswerMasterDialog(broken, askedToLoad, toLoad, seen);
        Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        bool unreadable = false;
        for (const std::string& row : NewLog())
            unreadable = unreadable || row.find("|! Error(3, 2015, ") != std::string::npos;
        Assert(m_base + 39, unreadable, "a master the plug-in cannot read should be refused with 2015");
        AssertText(m_base + 40, m_page->GetTitleText(), "Master: Not Set",
                   "after a load the plug-in refused no master is set, and the title should say so");
        // A master file well formed and valid whose one measurement has no point, chosen after the
        // master is loaded again: refused as a file that cannot be used, and the master before it
        // is gone too, so Compare Mode is refused naming that file.
        const std::string hollow = m_masters + "/Hollow.mst";
        OrvaneLinkTestKit::WriteFile(hollow,
                                     "<?xml version=\"1.0\"?>\n<Master>\n<Measurements>\n<Measurement tag=\"00004\">"
                                     "<MeasuredData>\n</MeasuredData></Measurement>\n</Measurements>\n</Master>\n");
        AnswerMasterDialog(master, askedToLoad, toLoad, seen);
        Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        NewLog();
        AnswerMasterDialog(hollow, askedToLoad, toLoad, seen);
        Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        // Named below the master folder, as the page sends it.
        const std::string invalid = "Master file Invalid: Hollow.mst, measurement 1 has no point";
        bool hollowRefused = false;
        for (const std::string& row : NewLog())
            hollowRefused = hollowRefused || row.find("|! Error(3, 2015, \"" + invalid) != std::string::npos;
        Assert(m_base + 70, hollowRefused,
               ("a master whose measurement has no point should be refused: " + invalid).c_str());
        AssertText(m_base + 71, m_page->GetTitleText(), "Master: Not Set",
                   "after a master without points was refused no master is set, and the title should say so");
        Press(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(m_base + 72, 0, "Compare Mode pressed after the refused load");
        bool hollowNamed = false;
        for (const std::string& row : NewLog())
            hollowNamed = hollowNamed ||
                          row.find("|! Error(3, 2014, \"No Master Data present: the last load left none, " + invalid) !=
                              std::string::npos;
        Assert(m_base + 73, hollowNamed, "Compare Mode after the refused load should be refused 2014 naming the file");
        std::remove(hollow.c_str());
        // A failed load leaves no master: the part is compared after the master is loaded again.
        AnswerMasterDialog(master, askedToLoad, toLoad, seen);
        Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        LogHas(m_base + 43,
               {"Received|00001|YQCompare(State(Master), Action(Load), Name(" + name + ".mst))", "Sent|00001|%"},
               "Load Master Data after the failed load");
        // The master that cannot be read, chosen while comparing: the interface ends the
        // compare mode before it loads, the plug-in refuses the load, and the page shows the
        // mode the gauge is in - none. Then the master is loaded again.
        Press(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(m_base + 44, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE, "Compare Mode before a refused load");
        AnswerMasterDialog(broken, askedToLoad, toLoad, seen);
        Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        bool refusedWhileComparing = false;
        for (const std::string& row : NewLog())
            refusedWhileComparing = refusedWhileComparing || row.find("|! Error(3, 2015, ") != std::string::npos;
        Assert(m_base + 45, refusedWhileComparing, "the master that cannot be read should be refused while comparing too");
        Shows(m_base + 46, 0, "Load Master Data refused while comparing");
        AnswerMasterDialog(master, askedToLoad, toLoad, seen);
        Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        LogHas(m_base + 47,
               {"Received|00001|YQCompare(State(Master), Action(Load), Name(" + name + ".mst))", "Sent|00001|%"},
               "Load Master Data after the refused load");
        // A load refused because a client's run goes on: the gauge keeps comparing against the
        // master in use, and the title keeps naming it.
        Answered(m_base + 80, Exchange("00006", "YQCompare(State(Measure), Action(Start))"),
                 "the client's measure run");
        AnswerMasterDialog(master, askedToLoad, toLoad, seen);
        Press(OrvaneIPPGageDlgCommand::ID_LOAD_MASTER);
        AssertText(m_base + 81, m_page->GetTitleText(), ("Master: " + name).c_str(),
                   "a load refused while a client's run goes on leaves the master in use, and the title names it");
        Answered(m_base + 82, Exchange("00007", "YQCompare(Action(End))"), "the client's measure run ended");
        NewLog();

        Answered(m_base + 22, Exchange("00005", "SimPartOffset(0, 0, 0.25)"), "the simulator moves the part");
        Press(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(m_base + 23, OrvaneIPPGageDlgCommand::ID_COMPARE_MODE, "Compare Mode pressed");
        LogHas(m_base + 24, {"Received|00001|YQCompare(State(Measure), Action(Start))", "Plugin|00001|Start Measure Alignment"},
               "Compare Mode");
        // The part: its alignment point, then the compared point; the cycle turns by itself.
        Answered(m_base + 25, Exchange("00006", ALIGN_POINT), "the part's alignment point");
        LogHas(m_base + 26, {"Plugin|00006|End Measure Alignment", "Plugin|00006|Starting Measure"},
               "the part's alignment complete");
        const std::vector<std::string> compared = Exchange("00007", MASTER_POINT);
        Answered(m_base + 27, compared, "the part's point");
        const double er = Field(DataLines(learnt), "ER");
        const double z = Field(DataLines(compared), "Z");
        char message[160];
        std::snprintf(message, sizeof message, "the compared Z should be the tip radius plus the offset: %.9f, expected %.9f",
                      z, er + OFFSET_Z);
        Assert(m_base + 28, std::fabs(z - (er + OFFSET_Z)) <= 1e-6, message);
        LogHas(m_base + 29, {"Plugin|00007|Ending Measure", "Plugin|00007|Start Measure Alignment"}, "the part complete");

        Press(OrvaneIPPGageDlgCommand::ID_COMPARE_MODE);
        Shows(m_base + 30, 0, "Compare Mode released");
        LogHas(m_base + 31, {"Received|99999|YQCompare(Action(End))"}, "Compare Mode again");

        // The server got the client's commands, the report format as the comparator needs
        // it, and none of the page's requests.
        const std::vector<std::string> server = Lines(OrvaneLinkTestKit::ReadFile(m_record));
        const std::vector<std::string> expected = {
            "00001 StartSession()", "00002 OnPtMeasReport(X(),Y(),Z(),IJK(),ER())", std::string("00003 ") + ALIGN_POINT,
            std::string("00004 ") + MASTER_POINT, "00005 SimPartOffset(0, 0, 0.25)", std::string("00006 ") + ALIGN_POINT,
            std::string("00007 ") + MASTER_POINT};
        Assert(m_base + 32, server == expected, ("the server should get the client's commands only: " + Join(server)).c_str());

        // A master chosen outside the master folder: the plug-in refuses it, and the page
        // shows no mode, as the interface is in none.
        const std::string outside = std::filesystem::path(m_masters).parent_path().string() + "/Outside.mst";
        bool askedOutside = false;
        std::string chosenOutside;
        AnswerMasterDialog(outside, askedOutside, chosenOutside, seen);
        Press(OrvaneIPPGageDlgCommand::ID_MASTER_MODE);
        Shows(m_base + 37, 0, "Master Mode with a master outside the master folder");
        bool refused = false;
        std::string rows;
        for (const std::string& row : NewLog()) {
            refused = refused || row.find("|! Error(3, 2006, ") != std::string::npos;
            rows += "\n    " + row;
        }
        Assert(m_base + 38, askedOutside && refused, ("the master outside the folder should be refused:" + rows).c_str());
    }

    // View > Show Last Report: the comparator's state-data file is written below DiagDir
    // (valid against its schema, as the saved master is against its own), its page is made
    // with the shipped stylesheet, logged and shown in the report view on the Analysis page;
    // the page shows every value of the file and every file it links lies beside it.
    void ShowLastReport(OrvaneFrame& frame)
    {
        NewLog();
        const int before = frame.GetReportView() != nullptr ? frame.GetReportView()->GetDocumentsShown() : 0;
        frame.OnMenuCommand(OrvaneFrame::ID_CAPTURE_INFO);
        // The page is made and read beside the loop: it shows a moment later.
        PumpUntil([&] {
            return !m_gage->IsMakingReport() && frame.GetReportView() != nullptr
                && frame.GetReportView()->GetDocumentsShown() > before;
        });
        const std::string shown = "Plugin| |Report shown: ";
        std::string page;
        std::string rows;
        for (const std::string& row : NewLog()) {
            rows += "\n    " + row;
            if (row.compare(0, shown.size(), shown) == 0)
                page = row.substr(shown.size());
        }
        if (!Assert(m_base + 50, !page.empty() && platform::FileSystem::Exists(page),
                    ("Show Last Report should make the page and log where it is:" + rows).c_str()))
            return;
        const std::string location = frame.GetReportView() != nullptr ? frame.GetReportView()->GetLocation() : "";
        vekTabbedSplitter* left = frame.GetTabbedSplitter(1);
        Assert(m_base + 51, location.find(page) != std::string::npos && left != nullptr &&
                                left->GetCurrentLabel().CompareWithCase(OrvaneFrame::PAGE_ANALYSIS),
               ("the report view should show " + page + " on the Analysis page, not \"" + location + "\"").c_str());

        // The state-data file below DiagDir is the one shown.
        std::string stateFile;
        std::filesystem::file_time_type newest;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_diag, m_error))
            if (entry.path().filename() == "StateData.cdf" && (stateFile.empty() || entry.last_write_time() >= newest)) {
                stateFile = entry.path().string();
                newest = entry.last_write_time();
            }
        vekXMLDoc stateDocument;
        const vekDataPath schema("Data/xsd/CMPData.xsd", vekDATAPATH_INSTALL);
        const vekDataPath masterSchema("Data/xsd/MasterData.xsd", vekDATAPATH_INSTALL);
        vekXMLDoc master;
        vekXMLErrorRep::TakeMessages();
        Assert(m_base + 52, !stateFile.empty() && stateDocument.Load(stateFile.c_str()) && stateDocument.Validate(schema),
               ("the state-data file " + stateFile + " should validate: " + vekXMLErrorRep::TakeMessages().GetString()).c_str());
        const std::string masterFile = m_masters + "/" + (m_base == 0 ? "Part" : "RelativePart") + ".mst";
        Assert(m_base + 53, master.Load(masterFile.c_str()) && master.Validate(masterSchema),
               ("the saved master " + masterFile + " should validate: " + vekXMLErrorRep::TakeMessages().GetString()).c_str());

        xmlDocPtr state = xmlReadFile(stateFile.c_str(), nullptr, XML_PARSE_NONET);
        htmlDocPtr html = htmlReadFile(page.c_str(), nullptr, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        if (!Assert(m_base + 54, state != nullptr && html != nullptr, "the state file and its page should parse")) {
            xmlFreeDoc(state);
            xmlFreeDoc(html);
            return;
        }
        const std::vector<CellRow> expected = StateRows(xmlDocGetRootElement(state));
        std::map<std::string, std::vector<vekReportCells::Row>> tables;
        vekReportCells::CollectTables(xmlDocGetRootElement(html), "", tables);
        std::vector<std::string> linked;
        vekReportCells::LinkedFiles(xmlDocGetRootElement(html), linked);
        xmlFreeDoc(state);
        xmlFreeDoc(html);

        // The master's measurements at least: the page has data to show.
        const std::vector<vekReportCells::Row>& shownRows = tables["state"];
        size_t points = 0;
        for (const CellRow& row : expected)
            points += row.size() == 15 && row[0].decimals < 0 && row[0].text != "N" ? 1 : 0;
        Assert(m_base + 55, points > 0 && shownRows.size() == expected.size(),
               ("the page should show the state file's " + std::to_string(expected.size()) + " rows (" +
                std::to_string(points) + " compared points), it shows " + std::to_string(shownRows.size()))
                   .c_str());
        for (size_t i = 0; i < expected.size() && i < shownRows.size(); ++i) {
            bool same = expected[i].size() == shownRows[i].size();
            for (size_t c = 0; same && c < expected[i].size(); ++c)
                same = Shown(expected[i][c], shownRows[i][c]);
            Assert(m_base + 56, same,
                   ("page row " + std::to_string(i + 1) + ": " + vekReportCells::Join(shownRows[i]) + ", the state file has " +
                    Describe(expected[i]))
                       .c_str());
        }
        const std::string folder = std::filesystem::path(page).parent_path().string();
        Assert(m_base + 57, !linked.empty(), "the page should link its style sheet");
        for (const std::string& file : linked)
            Assert(m_base + 57, platform::FileSystem::Exists(folder + "/" + file),
                   ("the page links " + file + ", which is not beside it in " + folder).c_str());
    }

    // A client command open at the server under the tag the page uses (the simulator never
    // completes a GoTo): the page's line goes out under another tag, and the client sees only
    // its command's own lines under its tag.
    void TagsOfOpenCommands()
    {
        const size_t before = m_client->received.size();
        m_client->SendText("00001 GoTo(X(1), Y(1), Z(1))\r\n");
        PumpUntil([&] { return m_client->received.find("00001 &", before) != std::string::npos; });
        Press(OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE);
        Shows(m_base + 40, OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE, "Alignment Mode pressed while the client's 00001 is open");
        std::string ownTag;
        for (const std::string& row : NewLog())
            if (row.compare(0, 9, "Received|") == 0 && row.find("|YQCompare(State(Master), Action(Align))") != std::string::npos)
                ownTag = row.substr(9, 5);
        Assert(m_base + 41, !ownTag.empty() && ownTag != "00001",
               ("the page's align line should go out under another tag than the open 00001, not " + ownTag).c_str());
        // Its acknowledgement reaches the client at once (the rest waits for the GoTo).
        PumpUntil([&] { return m_client->received.find(ownTag + " &", before) != std::string::npos; });
        std::vector<std::string> ofTag;
        const std::vector<std::string> lines = Lines(m_client->received.substr(before));
        for (const std::string& line : lines)
            if (line.compare(0, 6, "00001 ") == 0)
                ofTag.push_back(line);
        Assert(m_base + 42, ofTag == std::vector<std::string>({"00001 &"}),
               ("under the client's open tag only its own command's lines: " + Join(lines)).c_str());
    }

    // The next master-data dialog is answered with the file chosen by its Browse, then OK.
    void AnswerMasterDialog(const std::string& path, bool& asked, std::string& chosen, vekFileDialogSeen& seen)
    {
        m_masterDriver.Start([this] { return RunningMasterDialog(); },
                             [&, path](vekDlgMasterData& dialog) {
                                 asked = true;
                                 ChooseInNextDialog(m_fileDriver, path, seen);
                                 ClickControl(dialog, vekDlgMasterData::IDC_BROWSE);
                                 PumpUntil([&] { return !dialog.GetChosenFile().IsEmpty(); });
                                 chosen = dialog.GetChosenFile().GetString();
                                 ClickControl(dialog, vekDlgBase::IDOK);
                                 PumpUntil([&] { return !dialog.IsVisible(); });
                                 // Whatever happened, the dialog must end for the test to go on.
                                 if (dialog.IsVisible())
                                     dialog.EndDialog(vekDlgBase::IDCANCEL);
                             });
    }

    // Load Master Data enabled outside master mode, and the interface in alignment mode as
    // pressed.
    std::string MoreWrong(int pressed) const override
    {
        std::string wrong;
        if (m_page->IsLoadMasterEnabled() != (pressed != OrvaneIPPGageDlgCommand::ID_MASTER_MODE))
            wrong += " Load Master Data wrong;";
        if (m_gage->IsAlignOn() != (pressed == OrvaneIPPGageDlgCommand::ID_ALIGNMENT_MODE))
            wrong += " the interface is in another mode;";
        return wrong;
    }

    // The rows appear in the page's log in this order since the last look (others between).
    void LogHas(int check, const std::vector<std::string>& wanted, const char* what)
    {
        const std::vector<std::string> rows = NewLog();
        size_t next = 0;
        for (const std::string& row : rows)
            if (next < wanted.size() && row == wanted[next])
                ++next;
        std::string all;
        for (const std::string& row : rows)
            all += "\n    " + row;
        Assert(check, next == wanted.size(),
               (std::string(what) + ": the log should show \"" + (next < wanted.size() ? wanted[next] : "") +
                "\" in its place; it shows:" + all)
                   .c_str());
        // No error reached the clients.
        for (const std::string& row : rows)
            if (row.compare(0, 5, "Sent|") == 0 && row.find("|!") != std::string::npos)
                Assert(check, false, (std::string(what) + ": an error went to the client: " + row).c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneGageAlignTest);
