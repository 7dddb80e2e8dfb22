/*
 * Runs a listening manager and its plug-in host for one machine interface, configured from the
 * settings section that bears the interface's name. Start builds both and begins polling, and each
 * poll starts the listening again if it has stopped. Server events arrive in OnEvent, which tells
 * the manager about clients coming and going. Command lines the interface makes itself enter the
 * manager by ProcessClientLine, the way a client's line would. Failures and report requests end up
 * as rows in the log, which may be absent.
 */
#include "OrvaneIPPInterface.h"

#include "OrvaneFrameIF.h"
#include "OrvaneIPPMGR.h"
#include "OrvaneLogIF.h"
#include "vekCommandWindowEntry.h"
#include "vekConfig.h"
#include "vekFileFinder.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekFindNewestFileHDLR.h"
#include "vekIPServer.h"
#include "vekPathUtils.h"
#include "vekzolProxyMGR.h"

#include <cstdio>

namespace {

// The text without CR and LF.
vekString WithoutLineEnds(const char* text)
{
    vekString out(text);
    out.RemoveChars("\r\n");
    return out;
}

vekString ReadSetting(const char* section, const char* key, const char* def)
{
    vekConfig config;
    return config.ReadSectionString(section, key, def);
}

} // namespace

OrvaneIPPInterface::OrvaneIPPInterface(const char* name, int manual, vekIPServer* server)
    : OrvaneInterface(name, manual)
    , m_server(server)
{
}

OrvaneIPPInterface::~OrvaneIPPInterface()
{
    if (IsPolling())
        Disconnect();
    // The manager stops listening as it goes: events it raises then reach no manager.
    std::unique_ptr<OrvaneIPPMGR> proxy = std::move(m_proxy);
    // The manager was given a plain pointer to the plug-in host, so it must let go before the host
    // is destroyed.
    if (proxy)
        proxy->SetPlugin(nullptr);
    m_pluginHost.reset();
    proxy.reset();
}

void OrvaneIPPInterface::Start()
{
    LogMessage("Created IPlusPlus");
    // Events can arrive from here on, before the manager exists; OnEvent therefore tests m_proxy
    // before using it.
    GetEventMGR().AddHandler(&m_eventHandler);

    vekConfig config;
    const char* section = GetName().GetString();
    const vekString host = config.ReadSectionString(section, "HOST", "127.0.0.1");
    const int port = config.ReadSectionInt(section, "PORT", 0);
    const int retries = config.ReadSectionInt(section, "RETRY", 3);
    const double interval = config.ReadSectionDouble(section, "RETRYINTERVAL", 5.0);
    m_proxy = std::make_unique<OrvaneIPPMGR>(m_server, host, port, retries, interval, this);

    m_pluginHost = std::make_unique<vekzolProxyMGR>();
    const vekString plugin = config.ReadSectionString(section, "PlugIn1", "");
    // A plug-in that fails to load does not stop the start: the error is logged and the host is
    // handed to the manager all the same.
    if (!plugin.IsEmpty() && !m_pluginHost->Load(plugin.GetString()))
        LogError("%s; lines pass unchanged", m_pluginHost->GetLoadError().GetString());
    m_proxy->SetPlugin(m_pluginHost.get());

    OnConnect();
}

// Works as a toggle: with polling off it starts it, with polling on it stops both polling and
// listening. Start ends with this call and so counts on polling being off at that point.
void OrvaneIPPInterface::OnConnect()
{
    if (IsPolling())
    {
        // Polling stops first, because a poll after the disconnect would start the listening
        // again.
        StopPolling();
        Disconnect();
        return;
    }
    vekConfig config;
    StartPolling(config.ReadSectionInt(GetName().GetString(), "PollTime", 200));
}

void OrvaneIPPInterface::Disconnect()
{
    if (m_proxy)
        m_proxy->StopListening();
}

bool OrvaneIPPInterface::OnEvent(int code, void* data)
{
    switch (code)
    {
    case CODE_LOAD_MASTER:
        return data != nullptr && LoadMaster(*static_cast<const vekString*>(data));
    case vekIPServer::EVENT_REMOVED:
        if (m_proxy)
        {
            // The manager learns which client left only when the event carries its text; the
            // general notice below goes out either way.
            if (data != nullptr)
                m_proxy->OnClientRemoved(*static_cast<const vekString*>(data));
            m_proxy->OnClientDisconnected();
        }
        return true;
    case vekIPServer::EVENT_ACCEPTED:
        if (m_proxy)
            m_proxy->OnClientConnected();
        return false;
    default:
        return true;
    }
}

vekString OrvaneIPPInterface::GetDiagDir() const
{
    return ReadSetting("Comparator", "DiagDir", GetTempDirectory().GetString());
}

void OrvaneIPPInterface::OnExport()
{
    if (!m_proxy)
        return;
    // Success leaves no row in the log; only an error is written there.
    const vekError error = m_proxy->ReportTo(GetDiagDir().GetString());
    if (error.IsError())
        LogMessage("%s", error.GetHint().GetString());
}

void OrvaneIPPInterface::OnUpdateExport(OrvaneCommandUI& ui)
{
    ui.enabled = true;
}

void OrvaneIPPInterface::OnImport()
{
    if (GetFrame() == nullptr)
        return;
    const vekString start = ReadSetting("Comparator", "ImportDir", GetTempDirectory().GetString());
    const vekString chosen = GetFrame()->AskOpenFile("Open File...", "cdf", start.GetString(), "", false);
    if (chosen.IsEmpty())
        return;
    vekConfig config;
    // The chosen file's full name is stored, not just its folder, and becomes the starting point
    // of the next dialog.
    config.WriteSectionString("Comparator", "ImportDir", chosen.GetString());
    ShowReport(chosen);
}

void OrvaneIPPInterface::OnUpdateImport(OrvaneCommandUI& ui)
{
    ui.enabled = true;
}

void OrvaneIPPInterface::OnCaptureInfo()
{
    if (!m_proxy)
        return;
    const vekString folder = GetDiagDir();
    const vekError error = m_proxy->ReportTo(folder.GetString());
    if (error.IsError())
    {
        LogText("Plugin", error.GetHint());
        return;
    }
    // ReportTo answers only an error state, not the name of what it wrote, so the newest file
    // found in the folder is taken as the report.
    vekFindNewestFileHDLR newest;
    vekFileFinder finder(&newest);
    const vekFileName start(folder);
    finder.Search(&start);
    if (!newest.GetNewestFile().IsEmpty())
        ShowReport(newest.GetNewestFile());
}

void OrvaneIPPInterface::OnPoll()
{
    if (m_proxy && !m_proxy->IsListening())
        m_proxy->StartListening();
}

void OrvaneIPPInterface::AddLogEntry(vekCommandWindowEntry& entry)
{
    if (GetLog() == nullptr)
        return;
    // Stamps the caller's own entry, which is why the parameter is not const.
    entry.StampTime();
    GetLog()->AddEntry(entry);
}

void OrvaneIPPInterface::LogV(const char* kind, const char* format, va_list arguments)
{
    vekCommandWindowEntry entry(true);
    entry.AllowEmptyItems();
    entry.Add(vekString(kind));
    entry.Add(vekString(" "));
    char text[4096];
    // Text beyond 4095 characters is cut off, and the result is still null-terminated.
    std::vsnprintf(text, sizeof text, format, arguments);
    entry.Add(vekString(text));
    AddLogEntry(entry);
}

void OrvaneIPPInterface::LogLine(const char* direction, const vekString& line)
{
    // AddLogEntry makes the same test; doing it here as well saves building a row that nobody
    // would see.
    if (GetLog() == nullptr)
        return;
    vekCommandWindowEntry entry(true);
    entry.AllowEmptyItems();
    entry.Add(vekString(direction));
    entry.Add(vekString(line.GetString(), 5));
    // The line is split by position: five characters of tag, one separator that is skipped, then
    // the command. "99999 YQCompare(Action(End))" becomes "99999" and "YQCompare(Action(End))". A
    // line of six characters or fewer gets an empty command column.
    entry.Add(line.Length() > 6 ? WithoutLineEnds(line.GetString() + 6) : vekString());
    AddLogEntry(entry);
}

void OrvaneIPPInterface::LogText(const char* direction, const vekString& text)
{
    if (GetLog() == nullptr)
        return;
    vekCommandWindowEntry entry(true);
    entry.AllowEmptyItems();
    entry.Add(vekString(direction));
    // The blank fills the column where LogLine puts the tag, so the text stays in the third
    // column.
    entry.Add(vekString(" "));
    entry.Add(WithoutLineEnds(text.GetString()));
    AddLogEntry(entry);
}

void OrvaneIPPInterface::ShowReport(const vekString& file)
{
    // The data report is the comparator's XML reporter's work; until it is part of the
    // program the request is logged whole, never shown in a box.
    vekString text("No data reporter is available to show ");
    text += file;
    LogText("Plugin", text);
}

bool OrvaneIPPInterface::MasterFileExists(const vekString& name) const
{
    if (name.IsEmpty())
        return false;
    // An absolute name must be the file itself, extension included. Any other name is joined to
    // the default folder and given ".mst": "part7" under "/masters/" is looked up as
    // "/masters/part7.mst".
    if (IsAbsolutePath(name.GetString()))
        return GetPathType(name.GetString()) == vekPATH_FILE;
    vekString path = ReadSetting("MasterData", "DefaultPath", GetTempDirectory().GetString());
    NormalisePath(path, true);
    path += name;
    path += ".mst";
    return GetPathType(path.GetString()) == vekPATH_FILE;
}

bool OrvaneIPPInterface::LoadMaster(const vekString& name)
{
    if (!MasterFileExists(name))
    {
        LogMessage("No Master to Load");
        return false;
    }
    vekString line("00001 YQCompare(State(Master), Action(Load), Name(");
    // The name goes out as the caller gave it, without the folder and extension that the existence
    // check may have added.
    line += name;
    line += "))\r\n";
    SendOwnLine(line.GetString());
    return true;
}

// The caller supplies the whole line, with its tag and the closing CR LF. Before Start has made
// the manager, nothing is sent.
void OrvaneIPPInterface::SendOwnLine(const char* line)
{
    if (m_proxy)
        m_proxy->ProcessClientLine(vekString(line));
}
