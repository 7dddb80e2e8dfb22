#pragma once
// The main program's main window. While its client area is made it reads the configuration,
// creates the machine interface of the configured type and starts it. It is the program's
// TCP server (the proxy types listen through it) and keeps the connections tree below
// "Connections" up to date from the server's events; it hands the document's file
// notifications, its timer ticks and the client connects and closes to the interface.

#include "OrvaneConsoleLog.h"
#include "OrvaneFrameIF.h"
#include "vekIPServer.h"
#include "vekListener.h"
#include "vekToolbarFrame.h"

#include <memory>

class OrvaneDoc;
class OrvaneInterface;
class vekConnection;
class vekMutex;
class vekNLSNeutralNumbers;
class vekTree;
class vekTreeView;

class OrvaneFrame : public vekToolbarFrame, public vekIPServer, public vekListener, public OrvaneFrameIF
{
public:
    // The menu and help id of the main window.
    static constexpr int RESOURCE_ID = 128;
    // Exit codes of the program when it cannot serve.
    static constexpr int EXIT_BAD_CONFIGURATION = 2;
    static constexpr int EXIT_PORT_IN_USE = 4;
    // The interface's request to keep the window responsive during long work.
    static constexpr int CODE_PROGRESS = 154;

    OrvaneFrame();
    ~OrvaneFrame() override;

    // Reads the configuration and creates the machine interface: 1, or 0 after a fatal
    // configuration error, which is reported on standard error, in the application log and
    // (with a display) in an error box, and sets the program's exit code.
    int InitialiseFrame() override;
    // The frame listens to the document from now on.
    void OnStartupComplete() override;
    // Deletes the machine interface (its listener, clients and downstream link go with it),
    // then the frame base's close sequence.
    void CloseFrame() override;
    bool ArePanesReady() override { return m_treeView != nullptr; }

    // The TCP server's events: the connections tree, and connects and closes to the interface.
    void OnEvent(int code, void* data) override;
    // The document's notifications go to the interface's event handlers.
    void OnNotify(vekCallbackInfo& info) override;

    // What the interface asks of the frame.
    void SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    void ShowReport(const vekString& file, const char* tab) override;
    using vekFrame::ShowReport;
    vekString AskOpenFile(const char* title, const char* defaultExtension, const char* initial, const char* filter,
                          bool mustExist) override;

    // The interface's type name; before there is one, "Mill" for the Mill edition, else
    // MachineType of section Connection.
    vekString GetMachineType() const;
    OrvaneInterface* GetInterface() const { return m_machine.get(); }
    vekTreeView* GetConnectionsView() const { return m_treeView.get(); }
    // The document whose files the frame hears of once start-up is complete (not owned).
    void SetDocument(OrvaneDoc* document) { m_document = document; }
    // Every path below the tree root that starts with "Connections", in tree order.
    vekString DescribeConnections() const;

    // The progress callback given to the interface: code 154 handles the waiting messages.
    static int OnProgressCallback(vekCallbackInfo& info);

protected:
    // The window's own control notifications stay as the window base has them.
    using platform::Window::OnNotify;
    bool OnCreateClient() override;
    void OnTimer(int id) override;

private:
    std::unique_ptr<OrvaneInterface> m_machine;
    std::unique_ptr<vekMutex> m_autoModeMutex;
    std::unique_ptr<vekTreeView> m_treeView;
    std::unique_ptr<vekNLSNeutralNumbers> m_neutralNumbers;
    OrvaneConsoleLog m_consoleLog;
    OrvaneDoc* m_document = nullptr;
    bool m_commsConfigInstalled = false;
    // Whether the configuration file existed when the frame was made, before the window's
    // own settings were first written to it.
    bool m_configurationFound = false;

    // Reports a configuration error that ends the program.
    void Fatal(const vekString& text);
    // The ports of PORTS, each 1 to 65535, into the server's port list; false (reported)
    // for any other number.
    bool ReadPorts(const vekString& fileName, const vekString& text);
    void BuildPanes();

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
};
