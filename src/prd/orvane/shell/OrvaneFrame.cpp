#include "OrvaneFrame.h"

#include "OrvaneCommandLineInfo.h"
#include "OrvaneDoc.h"
#include "OrvaneInterface.h"
#include "OrvaneMachineTypeFactory.h"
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
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeView.h"
#include "vekUTestRegister.h"
#include "vekUtils.h"

#include "plDesktop.h"
#include "plFileDialog.h"
#include "plMessageLoop.h"
#include "plNetwork.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kServerPath = "/Connections/Server";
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
    const int32_t widths[] = {0, 60, 60, 60, 45, 45};
    return vekIntArray(widths, 6);
}

// The communication classes read and write the program's configuration file.
bool ConfigHasSection(const char* section)
{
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
    if (platform::MessageLoop::IsOffscreen() || IsUnitTestMode())
        return;
    vekMessageBox box(text);
    box.Show(type | vekMessageBox::MB_SYSTEMMODAL, vekString());
}

// The local host's name and first address; "127.0.0.1" when the name cannot be had.
void LocalHost(vekString& name, vekString& address)
{
    std::string host;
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
        if (data != nullptr && !data->GetValue().IsEmpty())
            path += data->GetValue();
        if (child->GetChildren().GetCount() == 0) {
            if (!out.IsEmpty())
                out += " | ";
            out += path;
        }
        CollectPaths(*child, path, out);
    }
}

} // namespace

OrvaneFrame::OrvaneFrame()
    : vekToolbarFrame(vekOemInfo::GetProductName(), PaneIds(), PaneWidths()), m_configurationFound(vekConfig().IsValid())
{
    SetProductNumber("30125");
    if (!IsUnitTestMode()) {
        // Numbers the frame writes keep "." whatever the user's locale.
        m_neutralNumbers = std::make_unique<vekNLSNeutralNumbers>(0);
        vekCommsConfig::Install({&ConfigHasSection, &ConfigReadString, &ConfigWriteString});
        m_commsConfigInstalled = true;
    }
    vekString bitmap("TREE");
    vekString product = vekOemInfo::GetProductName();
    product.Capitalise();
    vekOemInfo::SetTreeBitmapName(bitmap + product);
}

OrvaneFrame::~OrvaneFrame()
{
    m_machine.reset();
    m_autoModeMutex.reset();
    if (m_document != nullptr)
        m_document->Remove(this);
    SetTreeView(nullptr);
    m_treeView.reset();
    if (m_commsConfigInstalled)
        vekCommsConfig::Reset();
}

bool OrvaneFrame::OnCreateClient()
{
    SetMenuResourceId(RESOURCE_ID);
    if (!vekToolbarFrame::OnCreateClient())
        return false;
    ResetTreeRoot(true);
    if (InitialiseFrame() == 0)
        return false;
    BuildPanes();
    if (m_machine != nullptr) {
        vekApp* application = vekApp::GetApp();
        auto* info = application != nullptr ? dynamic_cast<OrvaneCommandLineInfo*>(application->GetCommandLineInfo())
                                            : nullptr;
        // The command-log window takes the console's place once the command view is built.
        m_machine->Initialise(this, &m_consoleLog, info != nullptr && info->IsOffline(), &OrvaneFrame::OnProgressCallback);
    }
    RestorePlacement(nullptr);
    return true;
}

void OrvaneFrame::BuildPanes()
{
    m_treeView = std::make_unique<vekTreeView>();
    if (!m_treeView->Create(platform::Rect{0, 0, GetLeftPaneWidth(), 100}, &GetSplitter(), 0)) {
        m_treeView.reset();
        return;
    }
    SetTreeView(m_treeView.get());
    if (GetTreeRoot() != nullptr)
        m_treeView->Attach(GetTreeRoot());
    RecalcLayout();
}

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
    if (ChangeMode(fileName, vekMODE_WRITE) != 0) {
        Report("Cfg file can not be written to.\r\nAny changes to settings will not be saved.", vekMessageBox::MB_ICONWARNING);
    }
    config.SetSection("DESKTOP");

    if (!ReadPorts(fileName, config.ReadSectionString("SERVER", "PORTS", "1294")))
        return 0;

    const vekString type = GetMachineType();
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
        if (!downstream.GetAsInteger(port) || port < 1 || port > 65535) {
            Fatal(FormatText("Cfg file (%s)\r\n[%s] PORT (%s) is no port number (1 to 65535) of the I++ server",
                             fileName.GetString(), type.GetString(), downstream.GetString()));
            return 0;
        }
    }
    if (manual == 0) {
        const vekString name = vekString("vekOrvaneAuto") + type;
        m_autoModeMutex = std::make_unique<vekMutex>(name);
        if (!m_autoModeMutex->IsCreator()) {
            m_autoModeMutex.reset();
            Fatal(FormatText("vekOrvaneAuto%s Mutex exists already", type.GetString()));
            return 0;
        }
    }

    OrvaneMachineTypeFactory::Parts parts;
    parts.server = this;
    parts.progress = &GetProgressBar();
    m_machine = OrvaneMachineTypeFactory::Create(type, manual, parts);
    return m_machine != nullptr ? 1 : 0;
}

bool OrvaneFrame::ReadPorts(const vekString& fileName, const vekString& text)
{
    const char* p = text.GetString();
    while (*p != 0) {
        if (*p < '0' || *p > '9') {
            ++p;
            continue;
        }
        const char* start = p;
        long value = 0;
        while (*p >= '0' && *p <= '9') {
            if (value <= 65535)
                value = value * 10 + (*p - '0');
            ++p;
        }
        if (value < 1 || value > 65535) {
            const std::string number(start, static_cast<size_t>(p - start));
            Fatal(FormatText("Cfg file (%s)\r\n[SERVER] PORTS (%s): %s is no port number (1 to 65535)", fileName.GetString(),
                             text.GetString(), number.c_str()));
            return false;
        }
        GetPorts().Add(static_cast<int>(value));
    }
    return true;
}

void OrvaneFrame::Fatal(const vekString& text)
{
    Report(text, vekMessageBox::MB_ICONERROR);
    if (vekApp* application = vekApp::GetApp())
        application->SetExitCode(EXIT_BAD_CONFIGURATION);
}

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
    if (m_document != nullptr)
        m_document->Add(this);
}

void OrvaneFrame::CloseFrame()
{
    // Events the server raises while the interface goes update the tree only.
    std::unique_ptr<OrvaneInterface> machine = std::move(m_machine);
    machine.reset();
    vekToolbarFrame::CloseFrame();
}

void OrvaneFrame::OnNotify(vekCallbackInfo& info)
{
    if (m_machine != nullptr)
        m_machine->GetEventMGR().Notify(info);
}

void OrvaneFrame::OnTimer(int id)
{
    if (m_machine != nullptr)
        m_machine->OnTimer(id);
}

void OrvaneFrame::SetTimer(int id, int milliseconds)
{
    platform::Window::SetTimer(id, milliseconds);
}

void OrvaneFrame::KillTimer(int id)
{
    platform::Window::KillTimer(id);
}

void OrvaneFrame::ShowReport(const vekString& file, const char* /*tab*/)
{
    platform::Desktop::OpenDocument(file.GetString(), std::string());
}

vekString OrvaneFrame::AskOpenFile(const char* title, const char* defaultExtension, const char* initial,
                                   const char* filter, bool /*mustExist*/)
{
    if (platform::MessageLoop::IsOffscreen()) {
        std::fprintf(stderr, "%s: no file can be chosen without a display\n", title != nullptr ? title : "Open");
        return vekString();
    }
    platform::FileDialog dialog;
    dialog.Setup(true, title != nullptr ? title : "", defaultExtension != nullptr ? defaultExtension : "",
                 initial != nullptr ? initial : "", filter != nullptr ? filter : "");
    if (dialog.RunModal() != 1 || dialog.GetChosenFiles().empty())
        return vekString();
    return vekString(dialog.GetChosenFiles().front().c_str());
}

int OrvaneFrame::OnProgressCallback(vekCallbackInfo& info)
{
    if (info.GetId() == CODE_PROGRESS)
        PumpAllMessages();
    return 0;
}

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
            const vekString& description = *static_cast<const vekString*>(data);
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
    RemoveNode(kServerPath);
    vekString host, address;
    LocalHost(host, address);
    root->AddPath(kServerPath, kNodeImage, vekMask());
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

void OrvaneFrame::RefreshConnected()
{
    vekTree* root = GetTreeRoot();
    vekTree* server = root != nullptr ? root->FindByPath(kServerPath) : nullptr;
    if (server == nullptr)
        return;
    if (vekTree* connected = server->FindByPath("/Connected")) {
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
    RemoveNode(path);
    vekTree* client = root->AddPath(path, kNodeImage, vekMask());
    if (client == nullptr)
        return;
    if (vekTree* node = client->AddPath("/Socket", kNodeImage, vekMask())) {
        node->AddPath((vekString("/") + localAddress).GetString(), kNodeImage, vekMask());
        node->AddPathValue("/Port: ", FormatText("%d", localPort), kNodeImage, vekMask());
    }
    if (vekTree* node = client->AddPath("/Peer", kNodeImage, vekMask())) {
        node->AddPath((vekString("/") + peer.GetAddress()).GetString(), kNodeImage, vekMask());
        node->AddPathValue("/Port: ", FormatText("%d", peer.GetPort()), kNodeImage, vekMask());
    }
}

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
    PostClose();
}

vekString OrvaneFrame::DescribeConnections() const
{
    vekString out;
    const vekTree* root = GetTreeRoot();
    const vekTree* connections = root != nullptr ? root->FindByPath("/Connections") : nullptr;
    if (connections != nullptr)
        CollectPaths(*connections, "Connections", out);
    return out;
}

void OrvaneFrame::ReportConnections() const
{
    if (!platform::MessageLoop::IsOffscreen())
        return;
    std::printf("Connections: %s\n", DescribeConnections().GetString());
    std::fflush(stdout);
}
