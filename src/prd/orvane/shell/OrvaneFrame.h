#pragma once
// The main program's main window. While its client area is made it reads the configuration,
// creates the machine interface of the configured type and starts it. It is the program's
// TCP server (the proxy types listen through it) and keeps the connections tree below
// "Connections" up to date from the server's events; it hands the document's file
// notifications, its timer ticks and the client connects and closes to the interface.

#include "OrvaneConsoleLog.h"
#include "OrvaneEventMGR.h"
#include "OrvaneFrameIF.h"
#include "vekIPServer.h"
#include "vekListener.h"
#include "vekToolbarFrame.h"

#include <memory>
#include <string>
#include <vector>

class OrvaneCommandLog;
class OrvaneDoc;
class OrvaneInterface;
struct OrvaneCommandUI;
class vekCommandView;
class vekDlgMill;
class vekMillView;
class vekHtmlView;
class vekConnection;
class vekMutex;
class vekNLSNeutralNumbers;
class vekSMSMGR;
class vekTree;
class vekTreeView;

namespace platform {
class Menu;
}

class OrvaneFrame : public vekToolbarFrame, public vekIPServer, public vekListener, public OrvaneFrameIF
{
public:
    // The menu and help id of the main window.
    static constexpr int RESOURCE_ID = 128;
    // Exit codes of the program when it cannot serve.
    static constexpr int EXIT_BAD_CONFIGURATION = 2;
    static constexpr int EXIT_PORT_IN_USE = 4;
    // Menu commands.
    static constexpr int ID_CONNECT = 40055;
    static constexpr int ID_IMPORT = 283;
    static constexpr int ID_EXPORT = 282;
    static constexpr int ID_CAPTURE_INFO = 284;
    static constexpr int ID_ABOUT = 285;
    static constexpr int ID_EXIT = 286;
    // Page labels.
    static constexpr const char* PAGE_ANALYSIS = "Analysis";
    static constexpr const char* PAGE_ADVANCED = "Advanced";
    static constexpr const char* PAGE_MILLING = "Milling";
    static constexpr const char* PAGE_COMMANDS = "Commands";

    OrvaneFrame();
    ~OrvaneFrame() override;

    // Reads the configuration and creates the machine interface: 1, or 0 after a fatal
    // configuration error, which is reported on standard error, in the application log and
    // (with a display) in an error box, and sets the program's exit code.
    int InitialiseFrame() override;
    // The frame listens to the document from now on, and takes files dropped on the window.
    void OnStartupComplete() override;
    // Deletes the machine interface (its listener, clients and downstream link go with it),
    // then the frame base's close sequence. A Mill link running a program refuses the first
    // close ("Operation Cancelled, press Close again to exit.") and stops the run. A close
    // that arrives while a menu command is inside the interface (a link that handles waiting
    // messages while it opens its port) waits until that command has returned.
    void CloseFrame() override;
    bool ArePanesReady() override { return m_treeView != nullptr && m_commandView != nullptr; }

    // The proxy types' menu change: "Capture Info" reads "Show Last Report".
    void CustomiseMenus() override;
    // Reloads the menu in the new language, then the frame base's switch.
    void SetLanguage(const vekString& name) override;
    // A page of the first tabbed splitter selected: the report column comes back at its
    // remembered width and the command view hears that it is shown.
    void OnTabPageEvent(vekTabbedSplitter* splitter, const vekString& label, int code) override;
    // The first tabbed splitter resized: whether the report column is shown now goes to the
    // command view.
    void OnTabPageShown(vekTabbedSplitter* splitter, int code) override;
    // Shows the "Analysis" page (true) or collapses the report column (false).
    void ShowReportColumn(bool show);

    // The menu bar as the window has it now (resource RESOURCE_ID with the machine type's changes).
    platform::Menu& GetMenuBar() { return *m_menuBar; }
    // Tells the user that a request was refused (standard error, application log, a box
    // where someone can see it).
    void ReportRefused(const vekString& text);
    // Runs a menu command; false for an id that is no command of the menu. A command its
    // update handler disables now is refused with a message.
    bool OnMenuCommand(int id);
    // The state the menu item of the id shows now.
    void UpdateMenuCommand(int id, OrvaneCommandUI& ui);

    // The TCP server's events: the connections tree; connects, closes, waiting clients, clients
    // that gave up while they waited and clients cut off to the interface.
    void OnEvent(int code, void* data) override;
    // The document's notifications go to the interface's event handlers.
    void OnNotify(vekCallbackInfo& info) override;

    // What the interface asks of the frame.
    void SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    void ShowReport(const vekString& file, const char* tab) override;
    using vekFrame::ShowReport;
    // The command log's heading names the master.
    void ShowMasterInUse(const vekString& name) override;
    vekString AskOpenFile(const char* title, const char* defaultExtension, const char* initial, const char* filter,
                          bool mustExist) override;
    vekString AskFolder(const char* title, const char* initial) override;

    // The interface's type name; before there is one, "Mill" for the Mill edition, else
    // MachineType of section Connection.
    vekString GetMachineType() const;
    OrvaneInterface* GetInterface() const { return m_machine.get(); }
    vekTreeView* GetConnectionsView() const { return m_treeView.get(); }
    vekCommandView* GetCommandView() const { return m_commandView; }
    bool HasCommandView() const { return m_commandView != nullptr; }
    // The "Milling" page's window ("Mill" only) and the Mill panel it hosts.
    vekMillView* GetMillView() const { return m_millView; }
    // The Mill panel the Milling page's view hosts; null for other types.
    vekDlgMill* GetMillPanel() const;
    bool HasMillView() const { return m_millView != nullptr; }
    // The "Analysis" page's report view (proxy types only).
    vekHtmlView* GetReportView() const { return m_reportView; }
    bool HasReportView() const { return m_reportView != nullptr; }
    OrvaneEventMGR& GetEventMGR() { return m_eventMGR; }
    // "File: Connect, Import..., -, Exit | Help: About...": the menu without '&'.
    vekString DescribeMenu() const;
    // The labels of the pages of tabbed splitter `which` (1 first, 2 second), joined by ", ".
    vekString DescribePages(int which) const;
    // The document whose files the frame hears of once start-up is complete (not owned).
    void SetDocument(OrvaneDoc* document) { m_document = document; }
    // Every path below the tree root that starts with "Connections", in tree order.
    vekString DescribeConnections() const;

    // The progress callback given to the interface: OrvaneInterface::CODE_PROGRESS handles
    // the waiting messages.
    static int OnProgressCallback(vekCallbackInfo& info);

protected:
    // The window's own control notifications stay as the window base has them.
    using platform::Window::OnNotify;
    bool OnCreateClient() override;
    void OnTimer(int id) override;
    // Menu commands arrive as window commands.
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // The menu bar's items show the state UpdateMenuCommand gives them.
    bool OnUpdateMenuItem(int id, bool& enabled, bool& checked) override;
    // Each file dropped on the window is opened through the document, as one named on the
    // command line: the machine interface's handlers receive it as
    // OrvaneDoc::CODE_FILE_OPENED.
    void OnDropFiles(const std::vector<std::string>& paths) override;
    // A window that goes without the close's sequence (a frame let go of, or destroyed at the
    // program's end, after a refused close) lets its link go first, as the close does: the
    // link logs to and updates panes that go with the window.
    void OnDestroy() override;

private:
    OrvaneEventMGR m_eventMGR;
    std::unique_ptr<OrvaneInterface> m_machine;
    // Page windows, owned by their pages' views.
    vekCommandView* m_commandView = nullptr;
    vekMillView* m_millView = nullptr;
    vekHtmlView* m_reportView = nullptr;
    // The command log the interface writes to: the command dialog's window.
    std::unique_ptr<OrvaneCommandLog> m_commandLog;
    std::unique_ptr<vekHtmlView> m_ownedReportView;
    std::unique_ptr<vekCommandView> m_ownedCommandView;
    std::unique_ptr<vekMillView> m_ownedMillView;
    std::unique_ptr<platform::Menu> m_menuBar;
    std::unique_ptr<vekMutex> m_autoModeMutex;
    std::unique_ptr<vekTreeView> m_treeView;
    std::unique_ptr<vekNLSNeutralNumbers> m_neutralNumbers;
    // Sends and receives SMS when section SMS makes it ACTIVE; none in unit-test mode.
    std::unique_ptr<vekSMSMGR> m_smsManager;
    OrvaneConsoleLog m_consoleLog;
    OrvaneDoc* m_document = nullptr;
    bool m_commsConfigInstalled = false;
    // Whether the configuration file existed when the frame was made, before the window's
    // own settings were first written to it.
    bool m_configurationFound = false;
    // Menu commands and timer ticks inside the interface, and a close that waits for them to
    // return.
    int m_machineCalls = 0;
    bool m_closeWaiting = false;
    // A close posted (File > Exit, or one that waited) and not yet handled.
    bool m_closePosted = false;

    // Reports a configuration error that ends the program.
    void Fatal(const vekString& text);
    // Around a menu command's or a timer tick's call into the interface: a close asked meanwhile is posted
    // again once the outermost call has returned.
    void EnterMachineCall();
    void LeaveMachineCall();
    // True once a stop is asked (a termination signal, or a close posted or waiting): menu
    // commands into the interface are not started then.
    bool IsStopping() const;
    // The ports of PORTS, each 1 to 65535 with its protocol key in section SERVER, into the
    // server's port list; false (reported) for any other text or a port without its key.
    bool ReadPorts(const vekString& fileName, const vekString& text);
    void BuildPanes();
    // The rest of the window's creation: tree roots, menus, the master reload.
    void FinishCreation();
    // The menu of resource RESOURCE_ID.
    void LoadMenuBar();
    // "Mill": no View menu, no Import or Export.
    void CustomiseMillMenu();
    // Attaches the menu as it is now as the window's menu bar (none with menu resource 0) and
    // lays the client area out below it.
    void ShowMenuBar();

    void AddServerNodes();
    void AddListenerNodes(vekTree& hostNode);
    void AddConnectionNodes(vekTree& node);
    // Rebuilds "Connected" below the server node from the current connections.
    void RefreshConnected();
    // The client's branch, labelled by the connection's description, so that its close
    // removes exactly its own branch.
    void AddClientNodes(vekConnection& connection);
    void RemoveNode(const char* path);
    void OnPortInUse(int port);
    // Offscreen nobody sees the tree: its paths go to standard output after each change.
    void ReportConnections() const;

    // Makes the SMS manager and its check timer when section SMS asks for them.
    void StartSMS();
    // Ends the timer and the manager, waiting for its worker.
    void StopSMS();
    // The SMS manager, then the machine interface: what the close and a window that goes
    // without it let go of before the panes.
    void ReleaseMachine();
    // Writes the SMS manager's reports to the machine's log.
    void LogSMSReports();
};
