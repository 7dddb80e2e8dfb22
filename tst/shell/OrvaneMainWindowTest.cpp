// The main window in this process, made from each machine type's configuration: the tab pages
// on both sides, the command-log dialog of the type receiving the interface's rows, the menu
// with the type's changes (and the full menu back after a language switch), the tree roots,
// the event router (the report column shown and collapsed by code 161, other codes to the
// interface, a request without a machine link refused), the tree's "Select" that leaves
// nodes unselected, the script runner's text display, and program files dropped on the window
// over the Mill panel.

#include "../comms/vekCommsTestKit.h"
#include "OrvaneCommandLineInfo.h"
#include "OrvaneDlgCommand.h"
#include "OrvaneDoc.h"
#include "OrvaneEventMGR.h"
#include "OrvaneFrame.h"
#include "OrvaneIPPDlgCommand.h"
#include "OrvaneIPPGageDlgCommand.h"
#include "OrvaneIPPMillDlgCommand.h"
#include "OrvaneInterface.h"
#include "OrvanePerl.h"
#include "vekApp.h"
#include "vekCommandListCtrl.h"
#include "vekCommandView.h"
#include "vekConfig.h"
#include "vekDBObject.h"
#include "vekDlgCallbackInfo.h"
#include "vekDlgMill.h"
#include "vekMillView.h"
#include "vekDlgTextDisplay.h"
#include "vekFileName.h"
#include "vekHtmlView.h"
#include "vekTabbedSplitter.h"
#include "vekTree.h"
#include "vekTreeView.h"
#include "vekLayoutCheck.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plInput.h"
#include "plMenu.h"
#include "plMessageLoop.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using vekCommsTestKit::FreePorts;
using vekCommsTestKit::PumpUntil;

// Returns a std::string copy, so the text outlives a temporary vekString such as the one
// GetVirtualText hands to LogText.
std::string Str(const vekString& text)
{
    return text.GetString();
}

// "&File[Connect,&Import...,-,E&xit]&Help[&About...]": every popup with its items.
std::string DescribeMenu(const platform::Menu& menu)
{
    // Each popup level starts with an empty string, so its first entry gets no comma. A File popup
    // with Connect (40055), a separator and E&xit (286) gives "&File[Connect=40055,-,E&xit=286]".
    // Popups follow each other without a comma. The enabled state is left out, so a disabled item
    // reads the same as an enabled one and CheckMenuBar has to look at that flag itself.
    std::string out;
    for (int i = 0; i < menu.GetCount(); ++i) {
        const platform::Menu::Item* item = menu.GetItem(i);
        if (item->subMenu != nullptr) {
            out += item->text + "[" + DescribeMenu(*item->subMenu) + "]";
            continue;
        }
        if (!out.empty() && out.back() != '[')
            out += ",";
        out += item->separator ? std::string("-") : item->text + "=" + std::to_string(item->id);
    }
    return out;
}

// Every row of the command dialog's log, columns joined by "|", rows by newlines.
std::string LogText(vekDlgCommand& dialog)
{
    std::string out;
    vekCommandListCtrl& list = dialog.GetList();
    for (int row = 0; row < list.GetVirtualRowCount(); ++row) {
        // The column count is asked for row by row, as rows may differ in length. The last column
        // gets its "|" too, so a search text should lie within a single cell.
        for (int column = 0; column < list.GetVirtualColumnCount(row); ++column)
            out += Str(list.GetVirtualText(row, column)) + "|";
        out += "\n";
    }
    return out;
}

// An application whose command line the frame reads.
class CommandLineApp : public vekApp
{
public:
    // The application registers itself as the current one, and the destructor takes that back. An
    // object of this class must therefore outlive every frame that reads its command line, which
    // CheckOffline ensures by declaring it before the frame.
    CommandLineApp() : vekApp(vekString("30125")) { SetApp(this); }
    ~CommandLineApp() override { SetApp(nullptr); }
    bool StartUp() override { return true; }
};

// Written in the form DescribeMenu produces, so a changed item text, id or order in the menu has
// to be changed here as well.
const char* const kFullMenu = "&File[Connect=40055,&Import...=283,&Export...=282,-,E&xit=286]&View[&Capture Info=284]"
                              "&Help[&About...=285]";

// What one machine type should produce in the main window. CheckType compares a freshly loaded
// frame with one such row.
struct MachineRow
{
    // Used both as the MachineType value and as the name of the type's own section in the
    // configuration, and looked for in the log as "Interface Active: <type>".
    const char* type;
    const char* left;   // pages of the first tabbed splitter
    const char* right;  // pages of the second
    const char* menu;   // the menu after start-up
    // A test on the dialog's dynamic type instead of a class name, because one type may have to
    // exclude a more special class as well.
    std::function<bool(vekDlgCommand*)> isDialog;
};

} // namespace

// Run writes a configuration into the scratch folder before each frame it loads, then examines
// that frame and closes it; only the router check works on a frame that is never loaded. The
// checks share the scratch folder and the process-wide vekConfig settings, so they run one after
// the other and each one that loads a frame must write its own configuration first.
class OrvaneMainWindowTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("OrvaneMainWindowTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        m_scratch = &scratch;
        // These settings are static and outlive this test, so they are saved here and put back at
        // the end of Run. The early return above comes before any of them is changed.
        const vekString savedFolder = vekConfig::GetConfigDirectory();
        const vekString savedFile = vekConfig::GetDefaultFile();
        const vekString savedSuffix = vekConfig::GetDefaultSuffix();
        // Folder, default file "Orvane" and suffix ".cfg" together name the file that
        // WriteConfiguration rewrites, so frames loaded below read the test's configuration.
        vekConfig::SetConfigDirectory(scratch.GetPath() + "/");
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile("Orvane");

        // Differs from the full menu only in the View popup, where id 284 carries "Show Last
        // Report" in place of "&Capture Info".
        const char* proxyMenu = "&File[Connect=40055,&Import...=283,&Export...=282,-,E&xit=286]"
                                "&View[Show Last Report=284]&Help[&About...=285]";
        const MachineRow rows[] = {
            {"IPP", "Analysis, Advanced", "Commands", proxyMenu,
             [](vekDlgCommand* d) {
                 // A Gage dialog is turned down even if it also passes the cast to the IPP class;
                 // otherwise a frame that made the Gage dialog for type IPP would go unnoticed.
                 return dynamic_cast<OrvaneIPPDlgCommand*>(d) != nullptr &&
                        dynamic_cast<OrvaneIPPGageDlgCommand*>(d) == nullptr;
             }},
            {"Gage", "Analysis, Advanced", "Commands", proxyMenu,
             [](vekDlgCommand* d) { return dynamic_cast<OrvaneIPPGageDlgCommand*>(d) != nullptr; }},
            {"Mill", "Advanced", "Milling, Commands", "&File[Connect=40055,-,E&xit=286]&Help[&About...=285]",
             [](vekDlgCommand* d) { return dynamic_cast<OrvaneIPPMillDlgCommand*>(d) != nullptr; }},
            {"Fanuc16i", "Advanced", "Commands", kFullMenu,
             [](vekDlgCommand* d) { return dynamic_cast<OrvaneDlgCommand*>(d) != nullptr; }},
        };
        // Each type gets a block of twenty numbers: IPP starts at 10, Gage at 30, Mill at 50 and
        // Fanuc16i at 70. CheckType's highest offset is 19, so a block never runs into the next,
        // and the checks after the loop start at 200.
        int check = 10;
        for (const MachineRow& row : rows) {
            CheckType(row, check);
            check += 20;
        }
        CheckRouterWithoutLink(200);
        CheckOffline(210);
        CheckMillCloseDuringRun(220);
        CheckMenuBar(240);
        CheckMillDrop(260);

        vekConfig::SetConfigDirectory(savedFolder);
        vekConfig::SetDefaultSuffix(savedSuffix);
        vekConfig::SetDefaultFile(savedFile);
        return HasPassed();
    }

private:
    // Points to a local of Run, so the helpers may use it only while Run is executing.
    vekUTestScratchFolder* m_scratch = nullptr;

    // Replaces the whole configuration file, so nothing a previous frame stored in it carries
    // over. It must run before LoadFrame, which is when the frame picks its machine type.
    void WriteConfiguration(const std::string& type, const std::string& more = std::string())
    {
        const std::vector<int> ports = FreePorts(2);
        const std::string client = std::to_string(ports[0]);
        const std::string server = std::to_string(ports[1]);
        std::string text = "[Connection]\nMachineType=" + type + "\n[SERVER]\nPORTS=" + client + "\n" + client +
                           "=IPLUSPLUS\n[" + type + "]\nHOST=127.0.0.1\nPORT=" + server + "\nRETRY=0\nPollTime=50\n";
        // The extra text follows the type's section, so it has to open with its own section
        // heading unless its keys are meant for the machine type.
        text += more;
        m_scratch->WriteFile("Orvane.cfg", text.c_str());
    }

    void CheckType(const MachineRow& row, int check)
    {
        const std::string type = row.type;
        WriteConfiguration(type);
        OrvaneFrame frame;
        if (!Assert(check, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr) &&
                               frame.GetInterface() != nullptr,
                    (type + ": the frame should make the interface").c_str()))
            return;
        AssertText(check + 1, frame.DescribePages(1), row.left, (type + ": the pages on the left").c_str());
        AssertText(check + 2, frame.DescribePages(2), row.right, (type + ": the pages on the right").c_str());
        // True for IPP and Gage, the two types with a report view, a menu change that survives a
        // language switch, and a report column to check.
        const bool proxy = type != "Mill" && type != "Fanuc16i";
        Assert(check + 3, frame.HasReportView() == proxy && frame.HasMillView() == (type == "Mill") &&
                              frame.GetConnectionsView() != nullptr,
               (type + ": the report view only for the proxies, the Mill view only for Mill, the tree always").c_str());

        vekCommandView* view = frame.GetCommandView();
        // A frame without a command view gives a null dialog, which the next check reports before
        // row.isDialog is asked.
        vekDlgCommand* dialog = view != nullptr ? view->GetDialog() : nullptr;
        if (!Assert(check + 4, dialog != nullptr && row.isDialog(dialog),
                    (type + ": the Commands page should host the type's command-log dialog").c_str()))
            return;
        // Read straight after loading with no messages pumped, so the interface's first rows must
        // reach the dialog during LoadFrame itself.
        const std::string log = LogText(*dialog);
        Assert(check + 5, log.find("Interface Active: " + type) != std::string::npos,
               (type + ": the interface's rows should reach the command-log dialog: " + log).c_str());

        AssertText(check + 6, vekString(DescribeMenu(frame.GetMenuBar()).c_str()), row.menu,
                   (type + ": the menu after start-up").c_str());
        // A language switch reloads the whole menu; only the proxies' change is made again.
        frame.SetLanguage(vekString(""));
        // For Mill the expected text differs from the one after start-up: Import, Export and the
        // View popup, which start-up had removed, are back.
        AssertText(check + 7, vekString(DescribeMenu(frame.GetMenuBar()).c_str()), proxy ? row.menu : kFullMenu,
                   (type + ": the menu after a language switch").c_str());

        vekTree* root = frame.GetTreeRoot();
        Assert(check + 8, root != nullptr && root->FindByPath("/Connections") != nullptr &&
                              root->FindByPath("/Controllers") != nullptr,
               (type + ": the tree should have Connections and Controllers").c_str());
        // Only the address of the registered function is compared, so no text window opens during
        // the test.
        Assert(check + 9, OrvanePerl::GetTextDisplay() == &vekDlgTextDisplay::ShowText,
               (type + ": script errors should show in the text display").c_str());

        if (type == "Mill") {
            vekDlgMill* panel = frame.GetMillPanel();
            Assert(check + 10, panel != nullptr && panel->IsCreated() && panel->GetEventTarget() == &frame.GetEventMGR() &&
                                   panel->GetParent() == frame.GetMillView(),
                   "Mill: the Milling page's view should host the Mill panel, its requests going to the router");
        }
        if (proxy)
            CheckReportColumn(frame, *dialog, check + 10, type);
        CheckTreeSelect(frame, check + 15, type);

        frame.CloseFrame();
        // The frame object still exists after CloseFrame, so it can be asked whether its interface
        // pointer has been cleared.
        Assert(check + 19, frame.GetInterface() == nullptr, (type + ": closing should delete the interface").c_str());
    }

    // Sends one request through the router and returns its answer as a number. The answer travels
    // back in the same info object, so it has to be complete when OnNotify returns. An answer of
    // "1" gives 1; an empty or non-numeric one gives 0.
    int SendRouter(OrvaneFrame& frame, int code, const char* text)
    {
        vekDlgCallbackInfo info(code, nullptr);
        info.SetText(vekString(text));
        frame.GetEventMGR().OnNotify(info);
        return std::atoi(info.GetReturn().GetString());
    }

    int LeftWidth(OrvaneFrame& frame)
    {
        const std::vector<int> sizes = frame.GetSplitter().GetPaneSizes();
        // Without exactly two panes the result is -1, which satisfies neither the wait for a
        // collapsed column (0) nor the wait for an open one (more than 25).
        return sizes.size() == 2 ? sizes[0] : -1;
    }

    void CheckReportColumn(OrvaneFrame& frame, vekDlgCommand& dialog, int check, const std::string& type)
    {
        auto* ipp = dynamic_cast<OrvaneIPPDlgCommand*>(&dialog);
        vekTabbedSplitter* left = frame.GetTabbedSplitter(1);
        if (ipp == nullptr || left == nullptr)
            return;
        // The panes need a visible window of real size before their widths mean anything, and the
        // layout may only settle while messages are pumped, hence the wait.
        frame.Show(true);
        frame.SetRect(platform::Rect{0, 0, 900, 600});
        PumpUntil([&] { return LeftWidth(frame) > 25; }, 30000);
        // Kept only for the failure message, which shows the width before and after the collapse.
        const int shown = LeftWidth(frame);

        // Released: the column collapses and the button follows.
        Assert(check, SendRouter(frame, 161, "false") == 1, (type + ": the router should answer 161 itself").c_str());
        // The result of the wait is not used, because the check that follows measures the width
        // again and reports it.
        PumpUntil([&] { return LeftWidth(frame) == 0; }, 30000);
        Assert(check + 1, LeftWidth(frame) == 0 && !ipp->IsReportViewPressed(),
               (type + ": 161 false should collapse the report column (width " + std::to_string(shown) + " -> " +
                std::to_string(LeftWidth(frame)) + ") and release Show Report View")
                   .c_str());

        // Pressed: the Analysis page at the remembered width, the button pressed.
        vekString previous;
        // Another page is brought to the front first, so that finding Analysis in front afterwards
        // is the work of code 161 and not left over from before.
        frame.SelectFirstTabPage(previous, vekString(OrvaneFrame::PAGE_ADVANCED));
        SendRouter(frame, 161, "true");
        PumpUntil([&] { return LeftWidth(frame) > 25; }, 30000);
        // CompareWithCase is true when the texts are equal, the opposite of strcmp, so it is used
        // here without a negation.
        Assert(check + 2, left->GetCurrentLabel().CompareWithCase(OrvaneFrame::PAGE_ANALYSIS) && LeftWidth(frame) > 25 &&
                              ipp->IsReportViewPressed(),
               (type + ": 161 true should show the Analysis page (" + Str(left->GetCurrentLabel()) + ", width " +
                std::to_string(LeftWidth(frame)) + ") and press Show Report View")
                   .c_str());

        // A report the interface shows: the report view loads it and the Analysis page comes
        // to the front.
        m_scratch->WriteFile("report.html", "<html><body>Report</body></html>");
        // Again leaves the Analysis page first, so that ShowReport has to bring it back.
        frame.SelectFirstTabPage(previous, vekString(OrvaneFrame::PAGE_ADVANCED));
        const vekString report = m_scratch->GetPath() + "/report.html";
        frame.ShowReport(report, OrvaneFrame::PAGE_ANALYSIS);
        const std::string location = frame.GetReportView() != nullptr ? frame.GetReportView()->GetLocation() : "";
        Assert(check + 5, location.find(Str(report)) != std::string::npos &&
                              left->GetCurrentLabel().CompareWithCase(OrvaneFrame::PAGE_ANALYSIS),
               (type + ": a shown report should be loaded in the Analysis page: " + location + ", page " +
                Str(left->GetCurrentLabel()))
                   .c_str());

        // A text that is no boolean counts as false.
        SendRouter(frame, 161, "maybe");
        // The earlier "true" left the column open, so reaching width 0 shows that "maybe" was
        // acted on as false.
        PumpUntil([&] { return LeftWidth(frame) == 0; }, 30000);
        Assert(check + 3, LeftWidth(frame) == 0, (type + ": 161 with no boolean should collapse the column").c_str());

        // Any other code goes to the interface, and its answer comes back: compare mode
        // makes the Gage interface start measuring.
        if (type == "Gage") {
            const int answer = SendRouter(frame, 164, "");
            // The log is read again because the text CheckType took earlier is a copy from before
            // this request.
            const std::string log = LogText(dialog);
            Assert(check + 4, answer == 1 && log.find("YQCompare(State(Measure), Action(Start))") != std::string::npos,
                   ("Gage: 164 should reach the interface and its answer come back (" + std::to_string(answer) +
                    "): " + log)
                       .c_str());
        }
    }

    void CheckTreeSelect(OrvaneFrame& frame, int check, const std::string& type)
    {
        vekTree* node = frame.GetTreeRoot() != nullptr ? frame.GetTreeRoot()->FindByPath("/Controllers") : nullptr;
        if (node == nullptr)
            return;
        // OnCommand has to claim the command and still leave the node unselected; checking only
        // the selection would also pass if the router ignored the command.
        const bool handled = frame.GetEventMGR().OnCommand(node, vekDBCMD_SELECT);
        Assert(check, handled && !node->IsSelected(), (type + ": the tree's Select should leave the node unselected").c_str());
        Assert(check + 1, !frame.GetEventMGR().OnSelect(node), (type + ": the selection hook should answer false").c_str());
    }

    // "-offline" on the command line reaches the interface; without it the flag stays off.
    void CheckOffline(int check)
    {
        // Both rounds build their own application and frame, so the flag of the first cannot reach
        // the second. They use two check numbers in turn, 210 with the option and 211 without.
        for (const bool offline : {true, false}) {
            CommandLineApp application;
            auto* info = new OrvaneCommandLineInfo(nullptr);
            application.SetCommandLineInfo(info);
            // Put back right after Parse, so that whatever parsing does to the default file name,
            // the frame still reads the Orvane.cfg written next.
            const vekString savedFile = vekConfig::GetDefaultFile();
            std::vector<char*> argv{const_cast<char*>("orvane")};
            if (offline)
                argv.push_back(const_cast<char*>("-Offline"));
            // The array ends with a null entry as argv does in main, and the count passed to Parse
            // leaves it out: 2 with the option, 1 without.
            argv.push_back(nullptr);
            info->Parse(argv.data(), static_cast<int>(argv.size()) - 1, m_scratch->GetPath() + "/");
            vekConfig::SetDefaultFile(savedFile);
            WriteConfiguration("Fanuc16i");
            OrvaneFrame frame;
            const bool made = frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr) &&
                              frame.GetInterface() != nullptr;
            // If the frame was not made, the && stops before the interface pointer is used and the
            // check fails instead of crashing.
            Assert(check++, made && frame.GetInterface()->GetOfflineFlag() == offline,
                   offline ? "-offline should reach the interface" : "without -offline the interface is online");
            frame.CloseFrame();
        }
    }

    // Files dragged from a file manager onto the main window over the Mill panel: the drag is
    // delivered to the window as the display delivers one (a drag entering the top-level window,
    // then the drop). A G-code file becomes the panel's program; a file of another kind is
    // refused and changes nothing.
    void CheckMillDrop(int check)
    {
        WriteConfiguration("Mill");
        // The upper-case extension means the drop is accepted only if the panel recognises a
        // program file regardless of case.
        m_scratch->WriteFile("part.NC", "G01 X1 Y2 Z3\n");
        m_scratch->WriteFile("notes.txt", "not a program\n");
        const std::string program = Str(m_scratch->GetPath()) + "/part.NC";
        const std::string notes = Str(m_scratch->GetPath()) + "/notes.txt";
        // Declared before the frame, so it is destroyed after it and the frame's document pointer
        // stays valid throughout.
        OrvaneDoc document;
        OrvaneFrame frame;
        if (!Assert(check, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr) &&
                               frame.GetMillPanel() != nullptr,
                    "Mill: the frame should make the interface and its panel"))
            return;
        // As the application completes its start-up.
        frame.SetDocument(&document);
        frame.OnStartupComplete();
        frame.Show(true);
        platform::MessageLoop::PumpPending();
        vekDlgMill* panel = frame.GetMillPanel();
        // At the window's default size every control of the Milling page is in view.
        frame.SetRect(platform::Rect{0, 0, 1024, 768});
        platform::MessageLoop::PumpPending();
        std::string outside;
        const platform::Window* page = frame.GetMillView();
        const platform::Rect placed = panel->GetRect();
        for (const platform::Window* control : vekLayoutCheck::VisibleChildren(*panel)) {
            platform::Rect r = control->GetRect();
            // The control's rectangle is relative to the panel, while the page's client area is
            // relative to the page, so the panel's position is added. A control at left 10, right
            // 110 in a panel placed at left 5 is compared as 15 to 115.
            r = {r.left + placed.left, r.top + placed.top, r.right + placed.left, r.bottom + placed.top};
            // Without a page each visible control is listed as outside, so the check fails with a
            // message instead of using a null pointer.
            if (page == nullptr || !vekLayoutCheck::Inside(page->GetClientRect(), r))
                outside += " [" + vekLayoutCheck::Name(*control) + " in a page of "
                    + (page != nullptr ? vekLayoutCheck::RectText(page->GetClientRect()) : std::string("none")) + "]";
        }
        Assert(check + 6, outside.empty(), ("Mill: at 1024 x 768 the Milling page cuts controls:" + outside).c_str());
        const platform::Rect area = panel->GetClientRect();
        const platform::Point middle{area.Width() / 2, area.Height() / 2};

        Assert(check + 1, platform::Input::DropFiles(*panel, middle, {program}),
               "Mill: the window should take a file dropped over the panel");
        Assert(check + 2, Str(panel->GetProgramFile().GetFullName()) == program,
               ("Mill: the dropped G-code file should become the panel's program; it is \"" +
                Str(panel->GetProgramFile().GetFullName()) + "\"").c_str());
        // A new vekConfig object reads the value back from the configuration. WriteConfiguration
        // put no PATH there, and the default is empty, so only the drop can have supplied it.
        Assert(check + 3, Str(vekConfig().ReadSectionString("Mill", "PATH", "")) == program,
               "Mill: the dropped program should be kept as the last program (PATH of section Mill)");

        // Whether the window takes this drop is left open; only the panel's program is checked,
        // which must still be part.NC.
        platform::Input::DropFiles(*panel, middle, {notes});
        Assert(check + 4, Str(panel->GetProgramFile().GetFullName()) == program,
               "Mill: a dropped file that is no G-code program should leave the panel's program as it was");
        // PostClose only queues the close, so messages must be pumped until the window is gone.
        frame.PostClose();
        Assert(check + 5, PumpUntil([&] { return !frame.IsCreated(); }, 30000), "Mill: the window should close");
    }

    // A close that arrives while the Mill panel runs a program stops the run and leaves the
    // window open; the next close closes it.
    void CheckMillCloseDuringRun(int check)
    {
        WriteConfiguration("Mill");
        std::string program;
        // The lines are numbered from 0 to 19999, so "PtMeas(19999" in the log would mean the run
        // got to its last line. The length gives the queued close time to arrive during the run.
        for (int i = 0; i < 20000; ++i)
            program += "PtMeas(" + std::to_string(i) + ", 0, 0)\n";
        m_scratch->WriteFile("long.dmi", program.c_str());
        OrvaneFrame frame;
        if (!Assert(check, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr) &&
                               frame.GetInterface() != nullptr,
                    "Mill: the frame should make the interface"))
            return;
        // The close waits in the queue; the run's progress calls let it in.
        frame.PostClose();
        vekFileName file(m_scratch->GetPath() + "/long.dmi");
        // The info object carries only a pointer to the file name, so the name must stay alive
        // until OnNotify has returned.
        vekDlgCallbackInfo run(171, &file);
        frame.GetEventMGR().OnNotify(run);
        const std::string log = LogText(*frame.GetCommandView()->GetDialog());
        Assert(check + 1, frame.IsCreated() && frame.GetInterface() != nullptr,
               "Mill: a close during a program run should leave the window open");
        Assert(check + 2, log.find("PtMeas(19999") == std::string::npos,
               "Mill: the refused close should stop the program run before its end");
        // Nothing is running any more, so this close has no reason to be refused and must also
        // remove the interface.
        frame.PostClose();
        const bool closed = PumpUntil([&] { return !frame.IsCreated(); }, 30000);
        Assert(check + 3, closed && frame.GetInterface() == nullptr, "Mill: the second close should close the window");
    }

    // The menu shows as the window's menu bar above the panes, a command the interface refuses
    // shows disabled and cannot be chosen; with MENUBAR of DESKTOP false the window has no bar,
    // also after a language switch.
    void CheckMenuBar(int check)
    {
        WriteConfiguration("Fanuc16i");
        {
            // The inner block ends this frame before the configuration for the second window is
            // written, so the two never exist together.
            OrvaneFrame frame;
            if (Assert(check, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr) &&
                                  frame.GetInterface() != nullptr,
                       "Fanuc16i: the frame should make the interface")) {
                platform::Menu shown;
                // Fills a separate menu with what the bar shows at this moment. It does not follow
                // later changes, which is why it is fetched again after the attempt to choose
                // Export.
                frame.GetMenuBarState(shown);
                AssertText(check + 1, vekString(DescribeMenu(shown).c_str()), kFullMenu,
                           "the menu bar should show the frame's menu");
                // A height of 0 would also match panes starting at 0, so the bar must first be
                // shown to have a height at all.
                Assert(check + 2, frame.GetMenuBarHeight() > 0 &&
                                      frame.GetSubFrame().GetRect().top == frame.GetMenuBarHeight(),
                       "the panes should start right below the menu bar");
                // Without a capture file the Fanuc interface refuses Export.
                Assert(check + 3, !platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_EXPORT),
                       "Export without a capture file should not be chosen");
                frame.GetMenuBarState(shown);
                const platform::Menu* file = shown.GetSubMenu(0);
                // Starts as false, so an absent File popup or an absent Export item fails the
                // check just as an enabled Export does.
                bool exportShownDisabled = false;
                for (int i = 0; file != nullptr && i < file->GetCount(); ++i) {
                    if (file->GetItem(i)->id == OrvaneFrame::ID_EXPORT)
                        exportShownDisabled = !file->GetItem(i)->enabled;
                }
                Assert(check + 4, exportShownDisabled, "the refused Export should show disabled once File opened");
                frame.CloseFrame();
            }
        }
        WriteConfiguration("Fanuc16i", "[DESKTOP]\nMENUBAR=false\n");
        OrvaneFrame frame;
        if (!Assert(check + 5, frame.LoadFrame(OrvaneFrame::RESOURCE_ID, platform::StyleOverlapped, nullptr),
                    "Fanuc16i without a menu bar: the frame should be made"))
            return;
        Assert(check + 6, !frame.HasMenuBar() && frame.GetSubFrame().GetRect().top == 0,
               "MENUBAR=false should leave the window without a menu bar");
        // The switch reloads the whole menu, the moment at which a bar could be attached again
        // despite the setting.
        frame.SetLanguage(vekString(""));
        Assert(check + 7, !frame.HasMenuBar(), "a language switch should not bring a menu bar MENUBAR=false refused");
        frame.CloseFrame();
    }

    void CheckRouterWithoutLink(int check)
    {
        // A router whose frame has no machine link: the panel's request is refused, never
        // answered as done.
        OrvaneFrame frame;
        // The frame is never loaded, so it has no interface for the router to pass the request to.
        OrvaneEventMGR router(frame);
        vekDlgCallbackInfo info(170, nullptr);
        router.OnNotify(info);
        // The answer is compared as text and not fetched with SendRouter, whose number conversion
        // would turn an empty answer into 0 as well and hide that no refusal was given.
        Assert(check, !router.HasInterface() && info.GetReturn().CompareWithCase("0"),
               ("a request without a machine link should be answered 0: " + Str(info.GetReturn())).c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneMainWindowTest);
