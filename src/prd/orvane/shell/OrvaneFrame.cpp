/*
 * Builds the main window and ties the machine interface to its panes, menu, connections tree, SMS
 * polling and the socket server's events. Creation has a fixed order: the settings are checked and
 * the interface made, then the panes are built to suit the machine type, then the interface is
 * initialised with its log. Menu commands and timer ticks run between EnterMachineCall and
 * LeaveMachineCall, whose count holds a close back until the outermost call has returned. Server
 * events arrive in OnEvent, which updates the tree and passes some of them on.
 */
#include "OrvaneFrame.h"
#include "OrvaneIPPInterface.h"

#include "OrvaneCommandLineInfo.h"
#include "OrvaneCommandLog.h"
#include "OrvaneDlgCommand.h"
#include "OrvaneDoc.h"
#include "OrvaneIPPDlgCommand.h"
#include "OrvaneIPPGageDlgCommand.h"
#include "OrvaneIPPMillDlgCommand.h"
#include "OrvaneInterface.h"
#include "OrvaneMachineTypeFactory.h"
#include "OrvaneMillInterface.h"
#include "OrvanePaneView.h"
#include "OrvanePanelEvent.h"
#include "OrvanePerl.h"
#include "vekCommandView.h"
#include "vekDlgAboutBase.h"
#include "vekDlgFolder.h"
#include "vekDlgMill.h"
#include "vekMillView.h"
#include "vekDlgTextDisplay.h"
#include "vekHtmlView.h"
#include "vekTabbedSplitter.h"
#include "vekApp.h"
#include "vekCallbackInfo.h"
#include "vekClientSocket.h"
#include "vekCommsConfig.h"
#include "vekConfig.h"
#include "vekConnection.h"
#include "vekIntArray.h"
#include "vekMask.h"
#include "vekMessageBox.h"
#include "vekMutex.h"
#include "vekNLSNeutralNumbers.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekRollingLog.h"
#include "vekSMSMGR.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeView.h"
#include "vekUTestRegister.h"
#include "vekUtils.h"

#include "plDesktop.h"
#include "plFileDialog.h"
#include "plMenu.h"
#include "plMessageLoop.h"
#include "plNetwork.h"
#include "plStandardOutput.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kServerPath = "/Connections/Server";
// The header bitmap of the command dialog and the Mill panel.
const char* const kHeaderBitmap = "VEKLOGOW60";
// Node type of "/Controllers".
const int kControllersImage = 20;
const char* const kClientsPath = "/Connections/Clients";
// Every node of the connections tree has this type.
const int kNodeImage = 16;

// The status bar: the message pane, then five indicator panes.
vekIntArray PaneIds()
{
    const int32_t ids[] = {984, 985, 986, 987, 988, 989};
    return vekIntArray(ids, 6);
}

vekIntArray PaneWidths()
{
    // The count 6 is written by hand and must match the initialiser, here and in PaneIds, because
    // the array is handed over as a bare pointer. The two lists must stay equally long.
    const int32_t widths[] = {0, 60, 60, 60, 45, 45};
    return vekIntArray(widths, 6);
}

// The communication classes read and write the program's configuration file.
bool ConfigHasSection(const char* section)
{
    // This function and the two below make their own vekConfig for each call, so they keep no
    // object between calls and can be installed as plain function pointers.
    vekConfig config;
    return config.HasSection(section);
}

vekString ConfigReadString(const char* section, const char* key, const char* defaultValue)
{
    vekConfig config;
    return config.ReadSectionString(section, key, defaultValue);
}

void ConfigWriteString(const char* section, const char* key, const char* value)
{
    vekConfig config;
    config.WriteSectionString(section, key, value);
}

// A message with written-out line breaks ("\r\n" as four characters) as it reads on a console.
vekString ForConsole(const vekString& text)
{
    vekString out(text);
    // First the written-out form, then real carriage return and line feed pairs, so both kinds of
    // text end up with plain line feeds.
    out.Replace("\\r\\n", "\n");
    out.Replace("\r\n", "\n");
    return out;
}

// A problem the user must hear of: on standard error, in the application log and, where
// someone can see it, in a system-modal box of the type.
void Report(const vekString& text, uint32_t type)
{
    const vekString shown = ForConsole(text);
    std::fprintf(stderr, "%s\n", shown.GetString());
    std::fflush(stderr);
    vekRollingLog::GetInstance().Print(shown);
    // Without this return an offscreen or unit-test run would wait in a box that nobody closes.
    if (platform::MessageLoop::IsOffscreen() || IsUnitTestMode())
        return;
    vekMessageBox box(text);
    box.Show(type | vekMessageBox::MB_SYSTEMMODAL, vekString());
}

// The local host's name and first address; "127.0.0.1" when the name cannot be had.
void LocalHost(vekString& name, vekString& address)
{
    std::string host;
    // Set before the lookups, so every way out leaves a usable address: a name that does not
    // resolve is kept and paired with 127.0.0.1.
    address = "127.0.0.1";
    if (!platform::Network::GetHostName(host)) {
        name = "localhost";
        return;
    }
    name = host.c_str();
    std::vector<std::string> addresses;
    if (platform::Network::ResolveIPv4(host, addresses) && !addresses.empty())
        address = addresses.front().c_str();
}

void CollectPaths(const vekTree& node, const vekString& prefix, vekString& out)
{
    const vekTreeCO& children = node.GetChildren();
    for (int i = 0; i < children.GetCount(); ++i) {
        const vekTree* child = children.GetAt(i);
        if (child == nullptr)
            continue;
        vekString path = prefix + "/" + child->GetLabel();
        const vekTreeData* data = child->GetTreeDataConst();
        // A value is appended to the label without a separator and becomes part of the prefix of
        // the node's children.
        if (data != nullptr && !data->GetValue().IsEmpty())
            path += data->GetValue();
        if (child->GetChildren().GetCount() == 0) {
            if (!out.IsEmpty())
                out += " | ";
            out += path;
        }
        // For a leaf this call finds no children and adds nothing, so it needs no test.
        CollectPaths(*child, path, out);
    }
}

// The text of the menu item with the id, without '&' and "...".
vekString MenuText(const platform::Menu& menu, int id)
{
    for (int i = 0; i < menu.GetCount(); ++i) {
        const platform::Menu::Item* item = menu.GetItem(i);
        if (item->subMenu != nullptr) {
            // An empty result means the id is not in this submenu, and the search goes on with the
            // next item. If nothing matches at all the caller gets an empty text, and
            // OnMenuCommand then names the command by its number.
            const vekString text = MenuText(*item->subMenu, id);
            if (!text.IsEmpty())
                return text;
        } else if (!item->separator && item->id == id) {
            vekString text(item->text.c_str());
            text.RemoveChars("&");
            text.Replace("...", "");
            return text;
        }
    }
    return vekString();
}

} // namespace

// The validity of the configuration is recorded here and tested once more in InitialiseFrame, so a
// file that becomes valid only in between still counts as not found. The router merely stores the
// reference to the frame, which is not yet complete at this point.
OrvaneFrame::OrvaneFrame()
    : vekToolbarFrame(vekOemInfo::GetProductName(), PaneIds(), PaneWidths()), m_eventMGR(*this),
      m_menuBar(std::make_unique<platform::Menu>()), m_configurationFound(vekConfig().IsValid())
{
    SetProductNumber("30125");
    if (!IsUnitTestMode()) {
        // Numbers the frame writes keep "." whatever the user's locale.
        m_neutralNumbers = std::make_unique<vekNLSNeutralNumbers>(0);
        vekCommsConfig::Install({&ConfigHasSection, &ConfigReadString, &ConfigWriteString});
        // The destructor resets the hooks only when this flag is set, so a frame made in a
        // unit-test run leaves the hooks of the test alone.
        m_commsConfigInstalled = true;
    }
    vekString bitmap("TREE");
    vekString product = vekOemInfo::GetProductName();
    product.Capitalise();
    vekOemInfo::SetTreeBitmapName(bitmap + product);
}

OrvaneFrame::~OrvaneFrame()
{
    // A frame that goes with its window still up (its close refused during a run) takes the
    // window down first: its panes still show the views deleted below.
    if (IsCreated())
        Destroy();
    // The router holds a plain pointer, so it is cleared before the interface goes; a callback
    // that arrives during the interface's end finds null instead of a dying object.
    m_eventMGR.SetInterface(nullptr);
    m_machine.reset();
    // This hook and the tree event manager below are shared by the whole program. Each is taken
    // back only if it is still the one this frame set, so a later owner's value stays.
    if (OrvanePerl::GetTextDisplay() == &vekDlgTextDisplay::ShowText)
        OrvanePerl::SetTextDisplay(nullptr);
    if (vekTreeView::GetTreeEventManager() == &m_eventMGR)
        vekTreeView::SetTreeEventManager(nullptr);
    // The log was built on the dialog inside the command view, so it goes before the view. The raw
    // view pointers are cleared ahead of their owners, so nothing can follow them to a deleted
    // view.
    m_commandLog.reset();
    m_reportView = nullptr;
    m_commandView = nullptr;
    m_millView = nullptr;
    m_ownedMillView.reset();
    m_ownedCommandView.reset();
    m_ownedReportView.reset();
    m_autoModeMutex.reset();
    // Undoes the Add of OnStartupComplete; otherwise the next opened file would be announced to a
    // destroyed frame.
    if (m_document != nullptr)
        m_document->Remove(this);
    // The base must forget the tree view before this frame, which owns it, deletes it.
    SetTreeView(nullptr);
    m_treeView.reset();
    if (m_commsConfigInstalled)
        vekCommsConfig::Reset();
}

bool OrvaneFrame::OnCreateClient()
{
    // MENUBAR of DESKTOP set to false keeps the window without a menu, also after a
    // language switch.
    SetMenuResourceId(vekConfig().ReadSectionBool("DESKTOP", "MENUBAR", true) ? RESOURCE_ID : 0);
    if (!vekToolbarFrame::OnCreateClient())
        return false;
    StartSMS();
    ResetTreeRoot(true);
    // Comes before BuildPanes because the pages and the command dialog depend on the machine type
    // and on whether an interface exists. 0 gives up the window; a unit-test run gets 1 without an
    // interface, and the panes are then built without a machine.
    if (InitialiseFrame() == 0)
        return false;
    LoadMenuBar();
    BuildPanes();
    if (m_machine != nullptr) {
        vekApp* application = vekApp::GetApp();
        // The application or its command line may be missing or of another class; info is then
        // null and the interface starts as not offline.
        auto* info = application != nullptr ? dynamic_cast<OrvaneCommandLineInfo*>(application->GetCommandLineInfo())
                                            : nullptr;
        // The command dialog's log; standard output when there is none.
        OrvaneLogIF* log = &m_consoleLog;
        if (m_commandView != nullptr && m_commandView->GetDialog() != nullptr) {
            m_commandLog = std::make_unique<OrvaneCommandLog>(*m_commandView->GetDialog());
            log = m_commandLog.get();
        }
        // Called only now because the log may write into the command dialog, which BuildPanes has
        // just made.
        m_machine->Initialise(this, log, info != nullptr && info->IsOffline(), &OrvaneFrame::OnProgressCallback);
    }
    OrvanePerl::SetTextDisplay(&vekDlgTextDisplay::ShowText);
    FinishCreation();
    return true;
}

// Makes two tabbed columns and then puts a view on each page. The tree and command pages are added
// in every case, the report and milling pages only for the types that use them. A view that cannot
// be created leaves its member pointer null, which the other methods test before use.
void OrvaneFrame::BuildPanes()
{
    const vekString type = GetMachineType();
    // Without an interface neither flag is set, even when the configuration names a type, so a
    // unit-test window has only the tree page and the command page.
    const bool report = m_machine != nullptr && (OrvaneMachineTypeFactory::IsProxyType(type) || type == "Gage");
    const bool mill = m_machine != nullptr && type == "Mill";

    auto first = std::make_unique<vekTabbedSplitter>(0, false);
    if (report)
        first->AddPage(&OrvanePaneView::Make, PAGE_ANALYSIS);
    first->AddPage(&OrvanePaneView::Make, PAGE_ADVANCED);
    auto second = std::make_unique<vekTabbedSplitter>(0, false);
    if (mill)
        second->AddPage(&OrvanePaneView::Make, PAGE_MILLING);
    second->AddPage(&OrvanePaneView::Make, PAGE_COMMANDS);
    // Both splitters are still owned here, so a failure deletes them on return. The window then
    // goes on without panes, and the null view pointers make later steps skip them.
    if (!first->Create(&GetSplitter(), PANE_FIRST) || !second->Create(&GetSplitter(), PANE_FIRST + 1)) {
        Report("The main window's panes could not be made.", vekMessageBox::MB_ICONERROR);
        return;
    }
    // Taken before the moves below, which leave first and second empty.
    vekTabbedSplitter* left = first.get();
    vekTabbedSplitter* right = second.get();
    SetTabbedSplitter(1, std::move(first));
    SetTabbedSplitter(2, std::move(second));

    auto pageOf = [](vekTabbedSplitter* splitter, const char* label) {
        // Null when the page's window is not an OrvanePaneView, so each use tests the result.
        return dynamic_cast<OrvanePaneView*>(splitter->GetPageWindow(label));
    };
    if (report) {
        OrvanePaneView* page = pageOf(left, PAGE_ANALYSIS);
        m_ownedReportView = std::make_unique<vekHtmlView>();
        if (page != nullptr && m_ownedReportView->Create(platform::StyleChild | platform::StyleVisible,
                                                         page->GetClientRect(), page, 0)) {
            // Set only after Create has succeeded. The owning pointer may hold a view without a
            // window, so the other methods go by m_reportView and not by m_ownedReportView.
            m_reportView = m_ownedReportView.get();
            // Until the first report the page shows only its title.
            page->SetContent(m_reportView, false);
            page->SetTitle(PAGE_ANALYSIS);
        }
    }
    if (OrvanePaneView* page = pageOf(left, PAGE_ADVANCED)) {
        m_treeView = std::make_unique<vekTreeView>();
        if (m_treeView->Create(page->GetClientRect(), page, 0)) {
            SetTreeView(m_treeView.get());
            page->SetContent(m_treeView.get());
            vekTreeView::SetTreeEventManager(&m_eventMGR);
        } else
            m_treeView.reset();
    }
    if (mill) {
        if (OrvanePaneView* page = pageOf(right, PAGE_MILLING)) {
            m_ownedMillView = std::make_unique<vekMillView>();
            if (m_ownedMillView->Create("vekMillView", "", platform::StyleChild | platform::StyleVisible,
                                        page->GetClientRect(), page, 0)) {
                page->SetContent(m_ownedMillView.get());
                // The view hosts the Mill panel; the panel registers its event handler with the
                // interface through the router (code 15).
                if (m_ownedMillView->SetDialog(
                        std::make_unique<vekDlgMill>(m_ownedMillView.get(), kHeaderBitmap, vekString("PelorMill")))) {
                    // Set only once the panel is in place, so a view whose panel failed is not
                    // offered by GetMillPanel.
                    m_millView = m_ownedMillView.get();
                    m_millView->SetEventTarget(&m_eventMGR);
                } else
                    Report("The Mill panel could not be shown.", vekMessageBox::MB_ICONERROR);
            }
        }
    }
    if (OrvanePaneView* page = pageOf(right, PAGE_COMMANDS)) {
        m_ownedCommandView = std::make_unique<vekCommandView>();
        if (m_ownedCommandView->Create("vekCommandView", "", platform::StyleChild | platform::StyleVisible,
                                       page->GetClientRect(), page, 0)) {
            m_commandView = m_ownedCommandView.get();
            page->SetContent(m_commandView);
            std::unique_ptr<vekDlgCommand> dialog;
            // The missing interface is tested first: GetMachineType still gives the configured
            // type then, and the tests below would choose a dialog for a machine that is not
            // there.
            if (m_machine == nullptr)
                dialog = std::make_unique<OrvaneDlgCommand>(m_commandView, kHeaderBitmap);
            else if (OrvaneMachineTypeFactory::IsProxyType(type))
                dialog = std::make_unique<OrvaneIPPDlgCommand>(m_commandView, kHeaderBitmap);
            else if (type == "Mill")
                dialog = std::make_unique<OrvaneIPPMillDlgCommand>(m_commandView, kHeaderBitmap);
            else if (type == "Gage")
                dialog = std::make_unique<OrvaneIPPGageDlgCommand>(m_commandView, kHeaderBitmap);
            else
                dialog = std::make_unique<OrvaneDlgCommand>(m_commandView, kHeaderBitmap);
            // The view stays in use even when its dialog fails, which is why OnCreateClient tests
            // GetDialog before it makes a log on it.
            if (!m_commandView->SetDialog(std::move(dialog)))
                Report("The command log could not be shown.", vekMessageBox::MB_ICONERROR);
            m_commandView->SetEventTarget(&m_eventMGR);
        }
    }
    left->SelectPage(0, vekTabbedSplitter::MODE_SELECT);
    right->SelectPage(0, vekTabbedSplitter::MODE_SELECT);
    RecalcLayout();
}

void OrvaneFrame::FinishCreation()
{
    // The two top nodes are added only where they are missing. If the server has already raised
    // EVENT_STARTED, AddServerNodes has made "/Connections", and that branch must stay.
    if (vekTree* root = GetTreeRoot()) {
        if (root->FindByPath("/Connections") == nullptr)
            root->AddPath("/Connections", kNodeImage, vekMask());
        if (root->FindByPath("/Controllers") == nullptr)
            root->AddPath("/Controllers", kControllersImage, vekMask());
        if (m_treeView != nullptr)
            m_treeView->Attach(root);
    }
    RestorePlacement(nullptr);
    // The changes work on the menu that LoadMenuBar made, and ShowMenuBar comes after them so that
    // the window gets the finished menu.
    CustomiseMenus();
    if (m_machine != nullptr && GetMachineType() == "Mill")
        CustomiseMillMenu();
    ShowMenuBar();
    if (m_commandView != nullptr) {
        m_commandView->OnEvent(OrvanePanelEvent::CODE_RELOAD_MASTER, nullptr);
        // A proxy without a plug-in keeps no master: its heading names none.
        const auto* proxy = dynamic_cast<const OrvaneIPPInterface*>(m_machine.get());
        // The cast gives null for an interface of another class and for none at all. The message
        // follows CODE_RELOAD_MASTER so that its effect on the heading comes last.
        if (proxy != nullptr && !proxy->KeepsMasters())
            m_commandView->OnEvent(OrvanePanelEvent::CODE_NO_MASTERS, nullptr);
    }
    // Offscreen nobody sees the window: its pages and menu go to standard output.
    if (platform::MessageLoop::IsOffscreen()) {
        std::printf("Pages: %s | %s\nMenu: %s\n", DescribePages(1).GetString(), DescribePages(2).GetString(),
                    DescribeMenu().GetString());
        std::fflush(stdout);
    }
}

vekDlgMill* OrvaneFrame::GetMillPanel() const
{
    return m_millView != nullptr ? m_millView->GetDialog() : nullptr;
}

// Writes the popups into one line, parted by " | ", with a separator item shown as "-".
// Untranslated, the File menu of LoadMenuBar reads "File: Connect, Import..., Export..., -, Exit".
// A submenu nested inside a popup would show only its title.
vekString OrvaneFrame::DescribeMenu() const
{
    vekString out;
    for (int i = 0; i < m_menuBar->GetCount(); ++i) {
        const platform::Menu::Item* popup = m_menuBar->GetItem(i);
        if (popup->subMenu == nullptr)
            continue;
        if (!out.IsEmpty())
            out += " | ";
        vekString title(popup->text.c_str());
        title.RemoveChars("&");
        out += title + ":";
        for (int j = 0; j < popup->subMenu->GetCount(); ++j) {
            const platform::Menu::Item* item = popup->subMenu->GetItem(j);
            vekString text(item->separator ? "-" : item->text.c_str());
            text.RemoveChars("&");
            out += (j == 0 ? " " : ", ") + text;
        }
    }
    return out;
}

// Tests the settings one after another and makes the interface last. Each failed check goes
// through Fatal, which tells the user and sets the exit code, and then returns 0. The mutex is
// taken after the other checks, so a bad configuration does not occupy its name.
int OrvaneFrame::InitialiseFrame()
{
    // A unit-test run serves no machine: the tests own the ports, the downstream servers
    // and the marker mutexes they check.
    if (IsUnitTestMode())
        return 1;

    vekConfig config;
    const vekString fileName = config.GetFileName();
    if (!m_configurationFound || !config.IsValid()) {
        Fatal(FormatText("Cfg file (%s) not found, or is invalid\r\nPossible damaged install.", fileName.GetString()));
        return 0;
    }
    // A file that cannot be made writable costs only later changes, so the start goes on after a
    // warning.
    if (ChangeMode(fileName, vekMODE_WRITE) != 0) {
        Report("Cfg file can not be written to.\r\nAny changes to settings will not be saved.", vekMessageBox::MB_ICONWARNING);
    }
    config.SetSection("DESKTOP");

    // A PORTS value of nothing but commas and blanks passes here with an empty list. It is refused
    // further down, and only for the types that serve clients.
    if (!ReadPorts(fileName, config.ReadSectionString("SERVER", "PORTS", "1294")))
        return 0;

    const vekString type = GetMachineType();
    // The inverse of AutoMode in the section chosen above: a missing key reads as false and gives
    // 1.
    const int manual = config.ReadBool("AutoMode", false) ? 0 : 1;
    if (!OrvaneMachineTypeFactory::HasType(type)) {
        Fatal(FormatText("Cfg file (%s)\r\n[Connection] MachineType (%s) unknown\r\nThis program has the machine types %s.",
                         fileName.GetString(), type.GetString(), OrvaneMachineTypeFactory::GetTypeNames().GetString()));
        return 0;
    }
    if (OrvaneMachineTypeFactory::IsProxyType(type) || type == "Gage") {
        if (GetPorts().GetCount() == 0) {
            Fatal(FormatText("Cfg file (%s)\r\n[SERVER] PORTS names no port for the %s clients", fileName.GetString(),
                             type.GetString()));
            return 0;
        }
        const vekString downstream = config.ReadSectionString(type, "PORT", "");
        int port = 0;
        // port starts at 0, which is outside the range, so a text that gives no number is refused
        // too. 65535 is accepted and 65536 is not.
        if (!downstream.GetAsInteger(port) || port < 1 || port > 65535) {
            Fatal(FormatText("Cfg file (%s)\r\n[%s] PORT (%s) is no port number (1 to 65535) of the I++ server",
                             fileName.GetString(), type.GetString(), downstream.GetString()));
            return 0;
        }
    }
    if (manual == 0) {
        const vekString name = vekString("vekOrvaneAuto") + type;
        // The name ends with the machine type, for example "vekOrvaneAutoMill", so each type can
        // have one holder in automatic mode. The object is kept until the destructor, since giving
        // it up earlier would let another holder in.
        m_autoModeMutex = std::make_unique<vekMutex>(name);
        if (!m_autoModeMutex->IsCreator()) {
            // Let go before the message, so that it is not held while the box waits for the user.
            m_autoModeMutex.reset();
            Fatal(FormatText("vekOrvaneAuto%s Mutex exists already", type.GetString()));
            return 0;
        }
    }

    OrvaneMachineTypeFactory::Parts parts;
    parts.server = this;
    parts.progress = &GetProgressBar();
    m_machine = OrvaneMachineTypeFactory::Create(type, manual, parts);
    // The router keeps a raw pointer, so whoever ends the interface must clear it here first, as
    // ReleaseMachine and the destructor do.
    m_eventMGR.SetInterface(m_machine.get());
    return m_machine != nullptr ? 1 : 0;
}

// Fills the server's port list and returns false after the first bad item, which it has then
// reported through Fatal.
bool OrvaneFrame::ReadPorts(const vekString& fileName, const vekString& text)
{
    // Ports are separated by commas or blanks; each is a whole number from 1 to 65535 with a
    // protocol key of its own ("31294=IPLUSPLUS"; 1294 gets its key when it has none), else
    // nobody would serve the clients that connect on it.
    const vekConfig config;
    const std::string all(text.GetString());
    size_t at = 0;
    while (at < all.size()) {
        const size_t start = all.find_first_not_of(", \t", at);
        if (start == std::string::npos)
            break;
        size_t stop = all.find_first_of(", \t", start);
        if (stop == std::string::npos)
            stop = all.size();
        // Moves on to the separator or to the end of the text; the next search skips any run of
        // separators, so "1294, 31294" gives two items and no empty one.
        at = stop;
        const std::string item = all.substr(start, stop - start);
        // The length and digit tests come before std::stol, so it can neither throw on letters nor
        // overflow. "31294" is converted, while "131294", "-5" and "12a" become 0 and are refused
        // by the range test.
        long value = item.size() <= 5 && item.find_first_not_of("0123456789") == std::string::npos ? std::stol(item) : 0;
        if (value < 1 || value > 65535) {
            Fatal(FormatText("Cfg file (%s)\r\n[SERVER] PORTS (%s): %s is no port number (1 to 65535)", fileName.GetString(),
                             text.GetString(), item.c_str()));
            return false;
        }
        // The key is made from the number and not from the item as written, so "01294" is treated
        // as 1294.
        const std::string key = std::to_string(value);
        if (value != vekDEFAULT_IPLUSPLUS_PORT && config.ReadSectionString("SERVER", key.c_str(), "").IsBlank()) {
            Fatal(FormatText("Cfg file (%s)\r\n[SERVER] PORTS lists %s, but [SERVER] has no key %s naming its protocol "
                             "(for example %s=IPLUSPLUS)",
                             fileName.GetString(), key.c_str(), key.c_str(), key.c_str()));
            return false;
        }
        GetPorts().Add(static_cast<int>(value));
    }
    return true;
}

// Does not end the program: it reports the text and sets the exit code, and the caller must still
// return its failure.
void OrvaneFrame::Fatal(const vekString& text)
{
    Report(text, vekMessageBox::MB_ICONERROR);
    if (vekApp* application = vekApp::GetApp())
        application->SetExitCode(EXIT_BAD_CONFIGURATION);
}

// A living interface names itself. Without one, the title "pelormill" decides for Mill ahead of
// the configuration, which is otherwise read afresh. The result may be empty or unknown, so
// InitialiseFrame tests it with HasType before using it.
vekString OrvaneFrame::GetMachineType() const
{
    if (m_machine != nullptr)
        return m_machine->GetName();
    if (GetApplicationTitle() == "pelormill")
        return vekString("Mill");
    vekConfig config;
    return config.ReadSectionString("Connection", "MachineType", "");
}

void OrvaneFrame::OnStartupComplete()
{
    // From here on a file opened through the document reaches OnNotify, which hands it to the
    // interface's listeners.
    if (m_document != nullptr)
        m_document->Add(this);
    AcceptFiles(true);
}

void OrvaneFrame::OnDropFiles(const std::vector<std::string>& paths)
{
    if (m_document == nullptr)
        return;
    // Each path is announced on its own, and the result is not looked at, so a refused file does
    // not stop the rest.
    for (const std::string& path : paths)
        m_document->OnOpenDocument(vekString(path.c_str()));
}

// Counts instead of setting a flag because calls can nest: a dialog shown during a timer call runs
// a message loop, which can start a menu command. Each call needs its LeaveMachineCall, or a
// waiting close would never be carried out.
void OrvaneFrame::EnterMachineCall()
{
    ++m_machineCalls;
}

void OrvaneFrame::LeaveMachineCall()
{
    // The count goes down in every case, but only the outermost call acts on a waiting close: with
    // two nested calls it goes from 2 to 1, where nothing happens, and then to 0. The close is
    // posted so that the caller can finish first.
    if (--m_machineCalls > 0 || !m_closeWaiting)
        return;
    m_closeWaiting = false;
    m_closePosted = true;
    PostClose();
}

// True from the first sign of an end: a close held back by a running call, one posted but not yet
// handled, or a stop or signal seen by the message loop. OnMenuCommand asks this before it starts
// anything.
bool OrvaneFrame::IsStopping() const
{
    return m_closeWaiting || m_closePosted || platform::MessageLoop::IsStopRequested() ||
           platform::MessageLoop::WasSignalled();
}

void OrvaneFrame::CloseFrame()
{
    // The interface must not go while one of its calls is still on the stack.
    if (m_machineCalls > 0)
    {
        // LeaveMachineCall finds this flag when the last call returns, and posts the close again.
        m_closeWaiting = true;
        return;
    }
    // The posted close has arrived. If it is refused below, IsStopping must not go on answering
    // true because of it, or the menu commands would stay without effect.
    m_closePosted = false;
    if (auto* mill = dynamic_cast<OrvaneMillInterface*>(m_machine.get())) {
        // The run stops after the line in flight. An operator's close is refused once, so he
        // sees the run stopped; a termination signal has nobody to ask and closes at once.
        if (mill->StopRun() && !platform::MessageLoop::WasSignalled()) {
            Report("Operation Cancelled, press Close again to exit.", vekMessageBox::MB_OK);
            return;
        }
    }
    // The interface ends before the base closes the window, since the events raised meanwhile
    // still change the tree.
    ReleaseMachine();
    vekToolbarFrame::CloseFrame();
}

void OrvaneFrame::ReleaseMachine()
{
    // The machine's end may wait for a script still running, which may have opened STDOUT or
    // STDERR onto a file of its own: the rows of the end are the program's.
    const platform::StandardOutput::OwnOutput ownOutput;
    // Events the server raises while the interface goes update the tree only.
    m_eventMGR.SetInterface(nullptr);
    // The SMS manager first: its last reports go to the machine's log.
    StopSMS();
    // Moved into a local first, so that m_machine is already null while the interface is being
    // destroyed. An event or timer tick that arrives then is not passed to it.
    std::unique_ptr<OrvaneInterface> machine = std::move(m_machine);
    machine.reset();
}

void OrvaneFrame::OnDestroy()
{
    // After CloseFrame this finds null pointers and changes nothing. It serves the window that is
    // destroyed without going through CloseFrame.
    ReleaseMachine();
    vekToolbarFrame::OnDestroy();
}

void OrvaneFrame::CustomiseMenus()
{
    const vekString type = GetMachineType();
    // A proxy type counts by its configured name alone, while Gage counts only when its interface
    // exists.
    if (!OrvaneMachineTypeFactory::IsProxyType(type) && !(m_machine != nullptr && m_machine->GetName() == "Gage"))
        return;
    for (int i = 0; i < m_menuBar->GetCount(); ++i) {
        platform::Menu* popup = m_menuBar->GetSubMenu(i);
        if (popup == nullptr)
            continue;
        for (int j = 0; j < popup->GetCount(); ++j) {
            platform::Menu::Item* item = popup->GetItem(j);
            vekString text(item->text.c_str());
            text.RemoveChars("&");
            if (!item->separator && text.CompareWithCase("Capture Info")) {
                // Only the text changes. The item keeps its id, so the command still goes to
                // OnCaptureInfo, and once renamed it is not matched by a second call.
                item->text = Translate("Show Last Report").GetString();
                return;
            }
        }
    }
}

void OrvaneFrame::LoadMenuBar()
{
    // Emptied first, so that a reload replaces the menus instead of adding a second set. This also
    // drops the changes made by CustomiseMenus and CustomiseMillMenu.
    m_menuBar->RemoveAll();
    // File must stay at index 0 and View at index 1, because CustomiseMillMenu finds them by
    // position.
    auto file = std::make_unique<platform::Menu>();
    file->AppendItem(Translate("Connect").GetString(), ID_CONNECT);
    file->AppendItem(Translate("&Import...").GetString(), ID_IMPORT);
    file->AppendItem(Translate("&Export...").GetString(), ID_EXPORT);
    file->AppendSeparator();
    file->AppendItem(Translate("E&xit").GetString(), ID_EXIT);
    m_menuBar->AppendSubMenu(Translate("&File").GetString(), std::move(file));
    auto view = std::make_unique<platform::Menu>();
    view->AppendItem(Translate("&Capture Info").GetString(), ID_CAPTURE_INFO);
    m_menuBar->AppendSubMenu(Translate("&View").GetString(), std::move(view));
    auto help = std::make_unique<platform::Menu>();
    help->AppendItem(Translate("&About...").GetString(), ID_ABOUT);
    m_menuBar->AppendSubMenu(Translate("&Help").GetString(), std::move(help));
}

void OrvaneFrame::CustomiseMillMenu()
{
    const platform::Menu::Item* view = m_menuBar->GetItem(1);
    // The text is tested as well as the position: after a first call Help has moved up to index 1,
    // and a second call must not remove it.
    if (view != nullptr && vekString(view->text.c_str()).CompareWithCase(Translate("&View")))
        m_menuBar->RemoveAt(1);
    platform::Menu* file = m_menuBar->GetSubMenu(0);
    if (file == nullptr)
        return;
    for (int id : {ID_IMPORT, ID_EXPORT}) {
        for (int j = 0; j < file->GetCount(); ++j) {
            if (!file->GetItem(j)->separator && file->GetItem(j)->id == id) {
                // The loop ends right after the removal, since the items behind j have moved down
                // by one. The search for the next id starts again at 0.
                file->RemoveAt(j);
                break;
            }
        }
    }
}

void OrvaneFrame::SetLanguage(const vekString& name)
{
    // The full menu comes back in the new language; only the proxy types' change is made
    // again (by the base, through CustomiseMenus).
    if (m_menuBar != nullptr)
        LoadMenuBar();
    vekToolbarFrame::SetLanguage(name);
    if (m_menuBar != nullptr)
        ShowMenuBar();
}

void OrvaneFrame::ShowMenuBar()
{
    // The resource id is 0 when MENUBAR is off. The menu object still exists then, so looking up
    // texts in it works, but the window does not get it.
    SetMenuBar(GetMenuResourceId() != 0 ? m_menuBar.get() : nullptr);
    RecalcLayout();
}

void OrvaneFrame::ReportRefused(const vekString& text)
{
    Report(text, vekMessageBox::MB_ICONWARNING);
}

bool OrvaneFrame::OnMenuCommand(int id)
{
    switch (id) {
    case ID_CONNECT:
    case ID_IMPORT:
    case ID_EXPORT:
    case ID_CAPTURE_INFO: {
        OrvaneCommandUI ui;
        UpdateMenuCommand(id, ui);
        // The rule that disables the menu item is applied again here, because a command message
        // can arrive while its item is disabled or no menu is shown.
        if (m_machine == nullptr || !ui.enabled) {
            // Import is named "Import", without its mark and dots. The Mill menu no longer has
            // that item, so there the name comes out empty and the number is used.
            vekString name = MenuText(*m_menuBar, id);
            if (name.IsEmpty())
                name = FormatText("Command %d", id);
            ReportRefused(FormatText("%s is not available now.", name.GetString()));
            return true;
        }
        // A stop asked starts nothing new in the link: a command queued behind it (a Connect
        // clicked while a Disconnect waited for its script) would make the end wait again.
        if (IsStopping())
            return true;
        // While the command runs, a dialog in it may handle a close. The count makes CloseFrame
        // wait, so the interface is not destroyed under its own call.
        EnterMachineCall();
        if (id == ID_CONNECT)
            m_machine->OnConnect();
        else if (id == ID_IMPORT)
            m_machine->OnImport();
        else if (id == ID_EXPORT)
            m_machine->OnExport();
        else
            m_machine->OnCaptureInfo();
        LeaveMachineCall();
        return true;
    }
    case ID_ABOUT: {
        vekDlgAboutBase about(this, GetProductNumber());
        about.DoModal();
        return true;
    }
    case ID_EXIT:
        // Set together with the post, so that IsStopping answers true while the close is still
        // waiting to be handled.
        m_closePosted = true;
        PostClose();
        return true;
    default:
        return false;
    }
}

void OrvaneFrame::UpdateMenuCommand(int id, OrvaneCommandUI& ui)
{
    // Starts from the defaults, so nothing left in ui by the caller survives. About and Exit keep
    // these defaults because they need no interface; other ids are disabled when there is none.
    ui = OrvaneCommandUI{};
    if (id == ID_ABOUT || id == ID_EXIT)
        return;
    if (m_machine == nullptr) {
        ui.enabled = false;
        return;
    }
    switch (id) {
    case ID_CONNECT:
        m_machine->OnUpdateConnect(ui);
        break;
    case ID_IMPORT:
        m_machine->OnUpdateImport(ui);
        break;
    case ID_EXPORT:
        m_machine->OnUpdateExport(ui);
        break;
    case ID_CAPTURE_INFO:
        m_machine->OnUpdateCaptureInfo(ui);
        break;
    default:
        break;
    }
}

bool OrvaneFrame::OnUpdateMenuItem(int id, bool& enabled, bool& checked)
{
    // For an id that is not listed the method returns false and leaves enabled and checked
    // untouched.
    switch (id) {
    case ID_CONNECT:
    case ID_IMPORT:
    case ID_EXPORT:
    case ID_CAPTURE_INFO:
    case ID_ABOUT:
    case ID_EXIT:
        break;
    default:
        return false;
    }
    OrvaneCommandUI ui;
    UpdateMenuCommand(id, ui);
    enabled = ui.enabled;
    checked = ui.checked;
    return true;
}

intptr_t OrvaneFrame::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // The command id is in the low 16 bits, so 0x10005 gives 5. An id that OnMenuCommand does not
    // know goes on to the base.
    if (message == platform::MessageCommand && OnMenuCommand(static_cast<int>(wParam & 0xFFFF)))
        return 0;
    return vekToolbarFrame::OnMessage(message, wParam, lParam);
}

void OrvaneFrame::OnTabPageEvent(vekTabbedSplitter* splitter, const vekString& /*label*/, int code)
{
    // Only a page selected in the first splitter counts; the second one's pages have no bearing on
    // the report column.
    if (splitter == nullptr || splitter != GetTabbedSplitter(1) || code != vekTabbedSplitter::MODE_SELECT)
        return;
    // Choosing a page opens the column at its own width, where ShowReportColumn passes 0 to
    // collapse it.
    ToggleLeftPane(GetLeftPaneWidth());
    if (m_commandView != nullptr) {
        // Passed by address and gone when this block ends, so the receiver must not keep the
        // pointer.
        bool shown = true;
        m_commandView->OnEvent(OrvanePanelEvent::CODE_SHOW_REPORT, &shown);
    }
}

void OrvaneFrame::OnTabPageShown(vekTabbedSplitter* splitter, int code)
{
    // Done for either splitter, before the test that lets only a resize of the first one through
    // to the command view.
    OnTabSplitterResized(splitter);
    if (splitter == nullptr || splitter != GetTabbedSplitter(1) || code != vekTabbedSplitter::SHOWN_RESIZED)
        return;
    if (m_commandView != nullptr) {
        bool shown = IsLeftPaneCollapsedNext();
        m_commandView->OnEvent(OrvanePanelEvent::CODE_SHOW_REPORT, &shown);
    }
}

void OrvaneFrame::ShowReportColumn(bool show)
{
    if (show) {
        vekString previous;
        SelectFirstTabPage(previous, PAGE_ANALYSIS);
    } else
        ToggleLeftPane(0);
}

vekString OrvaneFrame::DescribePages(int which) const
{
    vekString out;
    const vekTabbedSplitter* splitter = GetTabbedSplitter(which);
    // The null test is part of the loop condition, so a splitter that was never set, as after a
    // failure in BuildPanes, gives an empty text.
    for (int i = 0; splitter != nullptr && i < splitter->GetPageCount(); ++i) {
        if (i > 0)
            out += ", ";
        out += splitter->GetPageLabel(i);
    }
    return out;
}

void OrvaneFrame::OnNotify(vekCallbackInfo& info)
{
    // The record itself is passed on, so a listener of the interface can empty its text, which
    // OrvaneDoc::OnOpenDocument reads afterwards. Without an interface the text stays as it is,
    // and the frame does not refuse the file.
    if (m_machine != nullptr)
        m_machine->GetEventMGR().Notify(info);
}

void OrvaneFrame::StartSMS()
{
    const vekConfig config;
    // When SMS is off m_smsManager stays null, and StopSMS and the SMS branch of OnTimer then do
    // nothing.
    if (IsUnitTestMode() || !config.ReadSectionBool("SMS", "ACTIVE", false))
        return;
    // At least a second between the worker's cycles and between checks for new messages: a
    // smaller value would leave the modem undriven or check without pause.
    const int sleepSeconds = std::max(1, config.ReadSectionInt("SMS", "SLEEPTIME", 2));
    const int checkSeconds = std::max(1, config.ReadSectionInt("SMS", "INTERVAL", 30));
    // The settings are in seconds and are multiplied for the manager and the timer: the defaults 2
    // and 30 become 2000 and 30000, and a SLEEPTIME of 0 is first raised to 1 and gives 1000.
    m_smsManager = std::make_unique<vekSMSMGR>(sleepSeconds * 1000);
    SetTimer(SMS_TIMER_ID, checkSeconds * 1000);
}

void OrvaneFrame::StopSMS()
{
    if (m_smsManager == nullptr)
        return;
    // The order matters: the timer goes first so that no new check is requested, the worker stops
    // before its last reports are fetched, and the manager is deleted last because LogSMSReports
    // uses it without a null test.
    KillTimer(SMS_TIMER_ID);
    // What the worker met since the last check still reaches the log.
    m_smsManager->Stop();
    LogSMSReports();
    m_smsManager.reset();
}

void OrvaneFrame::LogSMSReports()
{
    // What the manager's worker met (a device that is no modem, a message refused).
    for (const vekString& report : m_smsManager->TakeReports()) {
        // The report is an argument and not the format, so a percent sign in it is printed as it
        // stands.
        if (m_machine != nullptr)
            m_machine->LogError("SMS: %s", report.GetString());
    }
}

void OrvaneFrame::OnTimer(int id)
{
    // While the manager exists its timer is dealt with here and does not reach the interface. What
    // the last check reported is logged before the next one is requested.
    if (id == SMS_TIMER_ID && m_smsManager != nullptr) {
        LogSMSReports();
        m_smsManager->RequestCheck(true);
        return;
    }
    if (m_machine == nullptr)
        return;
    // A poll may run a script that shows a dialog, whose loop handles a close meanwhile.
    EnterMachineCall();
    m_machine->OnTimer(id);
    LeaveMachineCall();
}

void OrvaneFrame::SetTimer(int id, int milliseconds)
{
    // The qualified name calls the window's own method; without it this method would call itself
    // without end.
    platform::Window::SetTimer(id, milliseconds);
}

void OrvaneFrame::KillTimer(int id)
{
    // Qualified for the same reason as in SetTimer.
    platform::Window::KillTimer(id);
}

void OrvaneFrame::ShowReport(const vekString& file, const char* /*tab*/)
{
    // Without a report view in the window, the file is given to the desktop to open.
    if (m_reportView == nullptr) {
        platform::Desktop::OpenDocument(file.GetString(), std::string());
        return;
    }
    // The report is loaded before its page comes to the front, so the user does not see the former
    // content first.
    m_reportView->NavigateAndWait(file);
    if (auto* page = dynamic_cast<OrvanePaneView*>(m_reportView->GetParent()))
        page->ShowContent();
    vekString previous;
    SelectFirstTabPage(previous, PAGE_ANALYSIS);
}

void OrvaneFrame::ShowMasterInUse(const vekString& name)
{
    if (m_commandView == nullptr)
        return;
    // OnEvent takes a plain void pointer, which a const text cannot be passed to, so a copy is
    // made that lives for the length of the call.
    vekString shown(name);
    m_commandView->OnEvent(OrvanePanelEvent::CODE_MASTER_IN_USE, &shown);
}

vekString OrvaneFrame::AskFolder(const char* title, const char* initial)
{
    return vekDlgFolder::AskFolder(title, initial);
}

// An empty result means that no file was chosen: there is no display, the dialog was left without
// confirming, or it returned no file.
vekString OrvaneFrame::AskOpenFile(const char* title, const char* defaultExtension, const char* initial,
                                   const char* filter, bool /*mustExist*/)
{
    if (platform::MessageLoop::IsOffscreen()) {
        std::fprintf(stderr, "%s: no file can be chosen without a display\n", title != nullptr ? title : "Open");
        return vekString();
    }
    platform::FileDialog dialog;
    // Each text may be null and is then passed as an empty one.
    dialog.Setup(true, title != nullptr ? title : "", defaultExtension != nullptr ? defaultExtension : "",
                 initial != nullptr ? initial : "", filter != nullptr ? filter : "");
    // The list is tested before front() is used on it, which would be undefined for an empty list.
    if (dialog.RunModal() != 1 || dialog.GetChosenFiles().empty())
        return vekString();
    return vekString(dialog.GetChosenFiles().front().c_str());
}

int OrvaneFrame::OnProgressCallback(vekCallbackInfo& info)
{
    // Handling messages during long work keeps the window responding. It also lets a close arrive
    // in the middle of a call, which is the case CloseFrame and the call count provide for.
    if (info.GetId() == OrvaneInterface::CODE_PROGRESS)
        PumpAllMessages();
    return 0;
}

// Cases that end with break go on to ReportConnections below. Those that return either leave the
// tree alone or have reported already. The type behind data depends on the code, so a sender must
// pass exactly the type that the case casts to.
void OrvaneFrame::OnEvent(int code, void* data)
{
    switch (code) {
    case EVENT_STARTED:
        AddServerNodes();
        break;
    case EVENT_STOPPED:
        RemoveNode(kServerPath);
        break;
    case EVENT_REMOVED: {
        if (m_machine != nullptr)
            m_machine->OnEvent(code, data);
        if (data != nullptr) {
            // The description must be the same text that AddClientNodes got from the socket,
            // because the node is found by that name.
            const vekString& description = static_cast<const EndedClient*>(data)->description;
            RemoveNode((vekString(kClientsPath) + "/" + description).GetString());
        }
        RefreshConnected();
        break;
    }
    case EVENT_ACCEPTED:
        // Everything the tree needs is read from the connection before the interface hears
        // of it: the interface may drop the client, and the connection with it.
        RefreshConnected();
        if (data != nullptr)
            AddClientNodes(*static_cast<vekConnection*>(data));
        ReportConnections();
        if (m_machine != nullptr)
            m_machine->OnEvent(code, data);
        return;
    case EVENT_PORT_IN_USE:
        OnPortInUse(data != nullptr ? *static_cast<const int*>(data) : 0);
        break;
    case EVENT_CLIENT_WAITING:
    case EVENT_CLIENT_ENDED:
    case EVENT_CLIENT_CUT_OFF:
    case EVENT_CLIENT_FINISHED:
        // What the interface logs about its clients; the tree does not change.
        if (m_machine != nullptr)
            m_machine->OnEvent(code, data);
        return;
    default:
        return;
    }
    ReportConnections();
}

void OrvaneFrame::AddServerNodes()
{
    vekTree* root = GetTreeRoot();
    if (root == nullptr)
        return;
    // The old branch goes first, so a restarted server replaces its nodes instead of adding to
    // them.
    RemoveNode(kServerPath);
    vekString host, address;
    LocalHost(host, address);
    root->AddPath(kServerPath, kNodeImage, vekMask());
    // For a host named pc1 the branch becomes "/Connections/Server/pc1", with the address and the
    // listeners below it.
    vekTree* hostNode = root->AddPath((vekString(kServerPath) + "/" + host).GetString(), kNodeImage, vekMask());
    if (hostNode == nullptr)
        return;
    hostNode->AddPath((vekString("/") + address).GetString(), kNodeImage, vekMask());
    AddListenerNodes(*hostNode);
}

void OrvaneFrame::AddListenerNodes(vekTree& hostNode)
{
    vekTree* listeners = hostNode.AddPath("/Listeners", kNodeImage, vekMask());
    if (listeners == nullptr)
        return;
    vekIntArray& ports = GetPorts();
    for (int i = 0; i < ports.GetCount(); ++i)
        listeners->AddPath(FormatText("/Port: %d", *ports.GetAt(i)), kNodeImage, vekMask());
}

void OrvaneFrame::AddConnectionNodes(vekTree& node)
{
    vekConnectionManager& connections = GetConnections();
    for (int i = 0; i < connections.GetCount(); ++i) {
        const vekConnection* connection = connections.GetAt(i);
        if (connection != nullptr)
            node.AddPath(FormatText("/%s:%d", connection->GetLocalAddress().GetString(), connection->GetLocalPort()),
                         kNodeImage, vekMask());
    }
}

// Builds the whole "Connected" list anew from the connection manager instead of changing one
// entry, so accepted and removed clients need no separate handling. Without a server node, as
// after EVENT_STOPPED, it does nothing.
void OrvaneFrame::RefreshConnected()
{
    vekTree* root = GetTreeRoot();
    vekTree* server = root != nullptr ? root->FindByPath(kServerPath) : nullptr;
    if (server == nullptr)
        return;
    if (vekTree* connected = server->FindByPath("/Connected")) {
        // The view is rebuilt right after the delete and before new nodes are added, so that it
        // does not go on showing a node that is gone.
        delete connected;
        if (m_treeView != nullptr)
            m_treeView->RebuildRoot();
    }
    if (vekTree* connected = server->AddPath("/Connected", kNodeImage, vekMask()))
        AddConnectionNodes(*connected);
}

void OrvaneFrame::AddClientNodes(vekConnection& connection)
{
    vekTree* root = GetTreeRoot();
    vekClientSocket* socket = connection.GetSocket();
    if (root == nullptr || socket == nullptr)
        return;
    const vekString description = socket->Describe();
    const vekSocketInfo peer = socket->GetPeerInfo();
    const vekString localAddress = connection.GetLocalAddress();
    const int localPort = connection.GetLocalPort();

    if (root->FindByPath(kClientsPath) == nullptr)
        root->AddPath(kClientsPath, kNodeImage, vekMask());
    const vekString path = vekString(kClientsPath) + "/" + description;
    // A node left by an earlier client with the same description is removed, so the new client
    // does not share its entries.
    RemoveNode(path);
    vekTree* client = root->AddPath(path, kNodeImage, vekMask());
    if (client == nullptr)
        return;
    // "Socket" holds the address and port on this side of the connection, "Peer" those of the
    // client.
    if (vekTree* node = client->AddPath("/Socket", kNodeImage, vekMask())) {
        node->AddPath((vekString("/") + localAddress).GetString(), kNodeImage, vekMask());
        node->AddPath(FormatText("/Port: %d", localPort), kNodeImage, vekMask());
    }
    if (vekTree* node = client->AddPath("/Peer", kNodeImage, vekMask())) {
        node->AddPath((vekString("/") + peer.GetAddress()).GetString(), kNodeImage, vekMask());
        node->AddPath(FormatText("/Port: %d", peer.GetPort()), kNodeImage, vekMask());
    }
}

// A path that is not in the tree is no error, so callers can remove a node before adding it
// without looking for it first.
void OrvaneFrame::RemoveNode(const char* path)
{
    vekTree* root = GetTreeRoot();
    vekTree* node = root != nullptr ? root->FindByPath(path) : nullptr;
    if (node == nullptr)
        return;
    delete node;
    if (m_treeView != nullptr)
        m_treeView->RebuildRoot();
}

void OrvaneFrame::OnPortInUse(int port)
{
    const vekString product = vekOemInfo::GetProductName();
    vekString text;
    text.Format("Unable to start %s as port %d is in use by another process/application.\nPlease ensure this port is "
                "released before restarting %s.",
                product.GetString(), port, product.GetString());
    Report(text, vekMessageBox::MB_ICONWARNING);
    if (vekApp* application = vekApp::GetApp())
        application->SetExitCode(EXIT_PORT_IN_USE);
    // The close is posted and not run here, because OnEvent still writes out the connections after
    // this method returns.
    PostClose();
}

vekString OrvaneFrame::DescribeConnections() const
{
    vekString out;
    const vekTree* root = GetTreeRoot();
    const vekTree* connections = root != nullptr ? root->FindByPath("/Connections") : nullptr;
    // The prefix has no leading slash, so the paths begin with "Connections/". Without child nodes
    // the text stays empty.
    if (connections != nullptr)
        CollectPaths(*connections, "Connections", out);
    return out;
}

void OrvaneFrame::ReportConnections() const
{
    // With a visible window the tree shows the same, so the line is written only offscreen.
    if (!platform::MessageLoop::IsOffscreen())
        return;
    std::printf("Connections: %s\n", DescribeConnections().GetString());
    std::fflush(stdout);
}
