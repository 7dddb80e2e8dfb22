#include "OrvaneIPPInterface.h"

#include "OrvaneFrameIF.h"
#include "OrvaneIPPMGR.h"
#include "OrvaneLogIF.h"
#include "OrvaneReportMaker.h"
#include "plClock.h"
#include "plMessageLoop.h"
#include "vekClientSocket.h"
#include "vekCommandWindowEntry.h"
#include "vekComparator.h"
#include "vekConfig.h"
#include "vekDataPath.h"
#include "vekFileFinder.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekFindNewestFileHDLR.h"
#include "vekIPServer.h"
#include "vekIppRxError.h"
#include "vekPathUtils.h"
#include "vekUtils.h"
#include "vekXMLDataReporter.h"
#include "vekzolProxyMGR.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Sets the text to n bytes; a text whose storage is its own keeps it. Control characters a
// client or server sent, a zero byte too, are shown escaped: the row reaches the operator's
// terminal, which would act on them.
void SetText(vekString& out, const char* text, int n)
{
    if (n <= 0)
        out = vekString();
    else if (HasControlChars(text, n))
    {
        out = vekString();
        AppendEscapingControls(out, text, n);
    }
    else
        out.Assign(text, n);
}

// Sets the text to n bytes without their line ends (LF, or CR and LF): most texts hold one only
// as their last characters, a text of several lines is shown as one. A CR that ends no line
// came inside a line and is shown as every control character is.
void SetWithoutLineEnds(vekString& out, const char* text, int n)
{
    int keep = n;
    if (keep >= 1 && text[keep - 1] == '\n')
        keep -= keep >= 2 && text[keep - 2] == '\r' ? 2 : 1;
    if (keep <= 0)
    {
        out = vekString();
        return;
    }
    if (std::memchr(text, '\n', static_cast<size_t>(keep)) == nullptr)
    {
        SetText(out, text, keep);
        return;
    }
    std::string cut;
    cut.reserve(static_cast<size_t>(keep));
    for (int i = 0; i < keep; ++i)
    {
        if (text[i] != '\n')
            cut += text[i];
        else if (!cut.empty() && cut.back() == '\r')
            cut.pop_back();
    }
    SetText(out, cut.data(), static_cast<int>(cut.size()));
}

} // namespace

// The time column "hh:mm:ss.mmm" of a moment in milliseconds since 1970, in local time.
// Rows mostly fall into the second of the row before: the local time of the last second
// converted is kept (the zone is read by the system once, so a second converts the same
// way while the program runs).
class OrvaneIPPInterface::TimeColumn
{
public:
    static constexpr int LENGTH = 12;

    // Writes the column's LENGTH characters (no zero byte after them).
    void Format(int64_t time, char* text)
    {
        const int64_t second = time >= 0 ? time / 1000 : (time - 999) / 1000;
        if (!m_known || second != m_second)
        {
            const platform::LocalTime local = platform::Clock::ToLocalTime(second);
            m_hour = local.hour;
            m_minute = local.minute;
            m_secondOfMinute = local.second;
            m_second = second;
            m_known = true;
        }
        const int millisecond = static_cast<int>(time - second * 1000);
        PutTwo(text, m_hour);
        text[2] = ':';
        PutTwo(text + 3, m_minute);
        text[5] = ':';
        PutTwo(text + 6, m_secondOfMinute);
        text[8] = '.';
        text[9] = static_cast<char>('0' + millisecond / 100);
        text[10] = static_cast<char>('0' + millisecond / 10 % 10);
        text[11] = static_cast<char>('0' + millisecond % 10);
    }

private:
    bool m_known = false;
    int64_t m_second = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_secondOfMinute = 0;

    static void PutTwo(char* out, int value)
    {
        out[0] = static_cast<char>('0' + value / 10 % 10);
        out[1] = static_cast<char>('0' + value % 10);
    }
};

namespace {

vekString ReadSetting(const char* section, const char* key, const char* def)
{
    vekConfig config;
    return config.ReadSectionString(section, key, def);
}

// The text with the characters HTML gives a meaning written as references.
std::string HtmlText(const vekString& text)
{
    std::string out;
    for (const char* c = text.GetString(); *c != 0; ++c)
        switch (*c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *c;
        }
    return out;
}

} // namespace

OrvaneIPPInterface::OrvaneIPPInterface(const char* name, int manual, vekIPServer* server)
    : OrvaneInterface(name, manual)
    , m_server(server)
    , m_masterWatch([this](const vekString& master) {
        // Without a plug-in there is no master to show.
        if (KeepsMasters() && GetFrame() != nullptr)
            GetFrame()->ShowMasterInUse(master);
    })
    , m_timeColumn(std::make_unique<TimeColumn>())
{
    m_directions.reserve(kMaxDirections);
}

OrvaneIPPInterface::~OrvaneIPPInterface()
{
    // A report on its way stops; its thread may be in the plug-in's ReportTo, which the
    // plug-in's Destroy stops and waits out, and is waited for before the plug-in is unloaded.
    if (m_reportMaker)
        m_reportMaker->Stop();
    EndClients(vekString("The proxy is shutting down"));
    // Rows still waiting for the loop's pause go to the log, which outlives its links.
    m_flushDeferred = false;
    m_logHolds = 0;
    FlushLog();
    if (IsPolling() && m_proxy)
        m_proxy->StopListening();
    // The manager stops listening as it goes: events it raises then reach no manager.
    std::unique_ptr<OrvaneIPPMGR> proxy = std::move(m_proxy);
    if (proxy)
        proxy->SetPlugin(nullptr);
    if (m_pluginHost)
    {
        // What the plug-in tells as it ends (a script's END blocks that failed, with no line left
        // to answer) goes to the log, which outlives its links.
        vekStringArray rows;
        m_pluginHost->EndPlugIn(rows);
        for (int i = 0; i < rows.GetCount(); ++i)
            LogLine("Plugin", rows.GetString(i));
        FlushLog();
    }
    m_reportMaker.reset();
    m_pluginHost.reset();
    proxy.reset();
}

void OrvaneIPPInterface::Start()
{
    LogMessage("Created IPlusPlus");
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
    if (!plugin.IsEmpty() && !m_pluginHost->Load(plugin.GetString()))
        LogError("%s; lines pass unchanged", m_pluginHost->GetLoadError().GetString());
    m_proxy->SetPlugin(m_pluginHost.get());

    OnConnect();
}

void OrvaneIPPInterface::OnConnect()
{
    if (IsPolling())
    {
        StopPolling();
        Disconnect();
        return;
    }
    vekConfig config;
    StartPolling(config.ReadSectionInt(GetName().GetString(), "PollTime", 200));
    // Clients need not wait a poll period: the listener opens at once.
    OnPoll();
}

void OrvaneIPPInterface::Disconnect()
{
    // The operator's disconnect ends the clients as the program's stop does, for its own reason.
    EndClients(vekString("The proxy was disconnected by the operator"));
    if (m_proxy)
        m_proxy->StopListening();
}

void OrvaneIPPInterface::EndClients(const vekString& reason)
{
    if (!m_proxy)
        return;
    // The clients learn why their link ends, as at every other drop.
    if (m_proxy->IsClientConnected())
        m_proxy->TellAndDropClients(reason);
    // Clients still waiting for their port learn it too, just before the listeners close,
    // which would reset them.
    m_proxy->TellWaitingClients(reason);
}

bool OrvaneIPPInterface::OnEvent(int code, void* data)
{
    switch (code)
    {
    case CODE_LOAD_MASTER:
        return data != nullptr && LoadMaster(*static_cast<const vekFileName*>(data));
    case vekIPServer::EVENT_REMOVED:
        if (m_proxy)
        {
            if (data != nullptr)
            {
                const auto& removed = *static_cast<const vekIPServer::EndedClient*>(data);
                m_proxy->OnClientRemoved(removed.description, removed.bytesSent);
            }
            m_proxy->OnClientDisconnected();
        }
        return true;
    case vekIPServer::EVENT_ACCEPTED:
        if (m_proxy)
            m_proxy->OnClientConnected();
        return false;
    case vekIPServer::EVENT_CLIENT_WAITING:
        if (data != nullptr)
            LogWarning("A client waits on port %d, which serves another client: it is served once that one leaves",
                       *static_cast<const int*>(data));
        return true;
    case vekIPServer::EVENT_CLIENT_ENDED:
        // A connection that opened and closed again without a byte (a port probe) loses
        // nothing: only one whose commands go unserved is worth a row.
        if (data != nullptr && static_cast<const vekIPServer::EndedClient*>(data)->bytesSent > 0)
        {
            const auto& ended = *static_cast<const vekIPServer::EndedClient*>(data);
            vekString reason;
            reason.Format("The client %s ended its connection before it was served; it was dropped and the %d bytes it "
                          "sent were not passed on (%s)",
                          ended.description.GetString(), ended.bytesSent, vekIPServer::UNSERVED_WHY);
            LogWarning("%s", reason.GetString());
            // One that only finished sending still reads: it learns its lines went nowhere.
            ended.Tell(vekIPServer::ErrorLine(reason));
        }
        return true;
    case vekIPServer::EVENT_CLIENT_FINISHED:
        if (data != nullptr && m_proxy)
        {
            auto& finished = *static_cast<vekIPServer::FinishedClient*>(data);
            finished.kept = m_proxy->OnClientFinished(finished.socket);
        }
        return true;
    case vekIPServer::EVENT_CLIENT_CUT_OFF:
        if (data != nullptr)
            LogError("%s", static_cast<const vekString*>(data)->GetString());
        return true;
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
    const vekString start = ReadSetting("Comparator", "ImportDir", GetDialogStartFolder().GetString());
    const vekString chosen = GetFrame()->AskOpenFile("Open File...", "cdf", start.GetString(), "", false);
    if (chosen.IsEmpty())
        return;
    vekConfig config;
    config.WriteSectionString("Comparator", "ImportDir", chosen.GetString());
    ShowReport(chosen);
}

void OrvaneIPPInterface::OnUpdateImport(OrvaneCommandUI& ui)
{
    ui.enabled = true;
}

void OrvaneIPPInterface::OnCaptureInfo()
{
    if (!m_proxy || !m_pluginHost)
        return;
    // The plug-in writes its state file on the report maker's thread, from a copy of its state
    // taken at once; a large master's file takes seconds, and the loop goes on serving the
    // proxy's clients meanwhile. Its outcome is told on the loop, before the page is shown.
    const vekString folder = GetDiagDir();
    vekzolProxyMGR* host = m_pluginHost.get();
    auto written = std::make_shared<bool>(false);
    MakeReport(
        [host, folder, written](vekString&) -> vekString
        {
            *written = host->WriteReport(folder.GetString());
            if (!*written)
                return vekString();
            vekFindNewestFileHDLR newest;
            vekFileFinder finder(&newest);
            const vekFileName start(folder);
            finder.Search(&start);
            return newest.GetNewestFile();
        },
        [this, written](const vekString& file, const vekString& page, const vekString& error)
        {
            const vekError outcome = m_proxy ? m_proxy->TakeReportOutcome(*written) : vekError();
            if (outcome.IsError())
            {
                LogText("Plugin", outcome.GetHint());
                ShowFailedReport(file, page, outcome.GetHint());
            }
            else if (!file.IsEmpty())
                ShowMadeReport(file, page, error);
        });
}

void OrvaneIPPInterface::OnPoll()
{
    if (m_proxy && !m_proxy->IsListening())
        m_proxy->StartListening();
    if (m_proxy)
        m_proxy->CutOffStalledClients();
}

void OrvaneIPPInterface::AddLogEntry(vekCommandWindowEntry& entry)
{
    if (GetLog() == nullptr)
        return;
    entry.StampTime();
    if (IsLogHeld())
    {
        HeldRow& held = m_heldRows.emplace_back();
        held.kind = HeldRow::MADE;
        held.time = 0;
        held.made = std::make_unique<vekCommandWindowEntry>(entry);
        return;
    }
    GetLog()->AddEntry(entry);
}

void OrvaneIPPInterface::ReleaseLog()
{
    const bool now = WritesRowsAtRelease();
    if (m_logHolds > 0)
        --m_logHolds;
    if (m_logHolds > 0)
        return;
    if (!now)
    {
        FlushAtPause();
        return;
    }
    FlushLog();
}

bool OrvaneIPPInterface::WritesRowsAtRelease() const
{
    // Inside a running loop the rows wait for its pause: the proxy then serves the bytes
    // that came meanwhile first and builds the rows while it would otherwise wait for its
    // peers. A stream that leaves no pause writes them in batches of kDeferredRows.
    return m_logHolds <= 1
        && (m_heldRows.size() - m_heldNext >= kDeferredRows || platform::MessageLoop::GetDepth() <= 0);
}

bool OrvaneIPPInterface::IsLogHeld() const
{
    return m_logHolds > 0 || m_flushDeferred;
}

int64_t OrvaneIPPInterface::HeldTime() const
{
    return platform::Clock::NowMilliseconds();
}

void OrvaneIPPInterface::FlushLog()
{
    FlushRows(m_heldRows.size());
}

bool OrvaneIPPInterface::FlushRows(size_t count)
{
    if (m_flushing)
        return true;
    // Rows that the window makes meanwhile wait behind these.
    m_flushing = true;
    ++m_logHolds;
    for (size_t n = 0; n < count && m_heldNext < m_heldRows.size(); ++n)
    {
        // Rows added meanwhile may move the vector: the row is not used after its call.
        const HeldRow& row = m_heldRows[m_heldNext++];
        if (GetLog() == nullptr)
            continue;
        if (row.kind == HeldRow::MADE)
            GetLog()->AddEntry(*row.made);
        else
            WriteRow(row.kind, row.direction, row.text, row.time);
    }
    if (m_heldNext >= m_heldRows.size())
    {
        m_heldRows.clear();
        m_heldNext = 0;
    }
    else if (m_heldNext * 2 >= m_heldRows.size())
    {
        // A stream that never lets the rows run out: the written ones go, so that the rows
        // keep their room instead of growing it (and holding every line) for the whole stream.
        m_heldRows.erase(m_heldRows.begin(), m_heldRows.begin() + static_cast<std::ptrdiff_t>(m_heldNext));
        m_heldNext = 0;
    }
    --m_logHolds;
    m_flushing = false;
    return !m_heldRows.empty();
}

void OrvaneIPPInterface::FlushAtPause()
{
    if (m_flushDeferred)
        return;
    m_flushDeferred = true;
    std::weak_ptr<bool> alive = m_alive;
    platform::MessageLoop::CallWhenPaused([this, alive] {
        if (alive.expired())
            return;
        m_flushDeferred = false;
        // A slice at a time: bytes that come meanwhile are served between the slices.
        if (m_logHolds == 0 && FlushRows(kRowsPerPause))
            FlushAtPause();
    });
}

void OrvaneIPPInterface::HoldLog()
{
    ++m_logHolds;
}

const vekString& OrvaneIPPInterface::DirectionText(const char* direction)
{
    for (const vekString& known : m_directions)
    {
        if (std::strcmp(known.GetString(), direction) == 0)
            return known;
    }
    if (m_directions.size() >= kMaxDirections)
        m_directions.pop_back();
    m_directions.emplace_back(direction);
    return m_directions.back();
}

void OrvaneIPPInterface::WriteRow(HeldRow::Kind kind, const vekString& direction, const vekString& text, int64_t time)
{
    // A row written while the window still has the reused one gets a row of its own.
    std::unique_ptr<vekCommandWindowEntry> own;
    if (m_rowInUse)
        own = std::make_unique<vekCommandWindowEntry>(true);
    vekCommandWindowEntry& entry = own ? *own : m_row;
    // The four columns are written into the row's own texts: those the log window has not
    // kept keep their storage.
    if (entry.GetCount() != kRowColumns)
    {
        entry.Clear();
        entry.AllowEmptyItems();
        for (int i = 0; i < kRowColumns; ++i)
            entry.Add(vekString());
        if (!own)
            m_rowTime.reset();
    }
    // The direction texts are kept (DirectionText): the row shares one instead of copying it.
    *entry[0] = direction;
    if (kind == HeldRow::LINE)
    {
        // The tag where the line's reader finds it, after any blanks; the text from the
        // character after it, one blank passed over. Every byte counts, a zero byte too.
        const char* line = text.GetString();
        const int length = text.Length();
        vekIppRxError::LineParts parts;
        const bool read = vekIppRxError::ReadLineParts(line, length, parts);
        if (read && !parts.HasTag())
        {
            // An error line with no tag: its whole text from its "!", under no tag.
            SetText(*entry[1], " ", 1);
            SetWithoutLineEnds(*entry[2], line + parts.status, length - parts.status);
        }
        else
        {
            const int tag = read ? parts.tag : 0;
            const int tagEnd = std::min(tag + 5, length);
            SetText(*entry[1], line + tag, tagEnd - tag);
            const int rest = tagEnd < length && (line[tagEnd] == ' ' || line[tagEnd] == '\t') ? tagEnd + 1 : tagEnd;
            SetWithoutLineEnds(*entry[2], line + rest, length - rest);
        }
    }
    else
    {
        SetText(*entry[1], " ", 1);
        SetWithoutLineEnds(*entry[2], text.GetString(), text.Length());
    }
    if (own || m_rowTime != time)
    {
        char stamp[TimeColumn::LENGTH];
        m_timeColumn->Format(time, stamp);
        SetText(*entry[3], stamp, TimeColumn::LENGTH);
        if (!own)
            m_rowTime = time;
    }
    if (own)
    {
        GetLog()->AddEntry(entry);
        return;
    }
    m_rowInUse = true;
    GetLog()->AddEntry(entry);
    m_rowInUse = false;
}

void OrvaneIPPInterface::LogV(const char* kind, const char* format, va_list arguments)
{
    LogRowV(kind, " ", format, arguments);
}

void OrvaneIPPInterface::LogLine(const char* direction, const vekString& line, bool followed)
{
    if (followed && std::strcmp(direction, "Received") == 0)
        m_masterWatch.OnCommand(line);
    else if (followed && std::strcmp(direction, "Sent") == 0)
        m_masterWatch.OnAnswer(line);
    if (GetLog() == nullptr)
        return;
    if (IsLogHeld())
    {
        m_heldRows.push_back(HeldRow{HeldRow::LINE, DirectionText(direction), line, HeldTime(), nullptr});
        return;
    }
    WriteRow(HeldRow::LINE, DirectionText(direction), line, platform::Clock::NowMilliseconds());
}

void OrvaneIPPInterface::LogText(const char* direction, const vekString& text)
{
    if (GetLog() == nullptr)
        return;
    if (IsLogHeld())
    {
        m_heldRows.push_back(HeldRow{HeldRow::TEXT, DirectionText(direction), text, HeldTime(), nullptr});
        return;
    }
    WriteRow(HeldRow::TEXT, DirectionText(direction), text, platform::Clock::NowMilliseconds());
}

void OrvaneIPPInterface::ShowReport(const vekString& file)
{
    MakeReport([file](vekString&) { return file; },
               [this](const vekString& madeFrom, const vekString& made, const vekString& error)
               { ShowMadeReport(madeFrom, made, error); });
}

void OrvaneIPPInterface::MakeReport(std::function<vekString(vekString&)> source,
                                    std::function<void(const vekString&, const vekString&, const vekString&)> done)
{
    // The page and its style sheet lie in the program's own temporary folder; the page links
    // the style sheet by its bare name, so the copy beside it is the one it finds. The page is
    // made on a thread of its own: the loop goes on serving the proxy's clients meanwhile.
    const vekString page = GetTempDirectory() + "temprpt.htm";
    const vekDataPath stylesheet("Data/xsl/vekCMPDataRPT.xsl", vekDATAPATH_INSTALL);
    if (!m_reportMaker)
        m_reportMaker = std::make_unique<OrvaneReportMaker>();
    m_reportMaker->Make(std::move(source), vekString(stylesheet.GetString()), page, std::move(done));
}

void OrvaneIPPInterface::ShowMadeReport(const vekString& file, const vekString& page, const vekString& error)
{
    if (!error.IsEmpty())
    {
        LogText("Plugin", error);
        ShowFailedReport(file, page, error);
        return;
    }
    const vekDataPath css("Data/css/vek_ReportStyle.css", vekDATAPATH_INSTALL);
    if (!CopyFileToDir(css.GetString(), GetTempDirectory().GetString(), true))
        LogText("Plugin", vekString("The report's style sheet could not be copied beside it: ") + css);
    LogText("Plugin", vekString("Report shown: ") + page);
    if (GetFrame() != nullptr)
        GetFrame()->ShowReport(page, "Analysis");
}

void OrvaneIPPInterface::ShowFailedReport(const vekString& file, const vekString& page, const vekString& reason)
{
    // The page must not go on showing an earlier report as if it were this one's: it says
    // instead that this one could not be made, and why; blank when even that cannot be written.
    if (GetFrame() == nullptr)
        return;
    std::string text = "<html><body><h2>The report could not be made</h2><p>";
    if (!file.IsEmpty())
        text += "From " + HtmlText(file) + ": ";
    text += HtmlText(reason) + "</p></body></html>\n";
    bool written = false;
    if (std::FILE* out = std::fopen(page.GetString(), "wb"))
    {
        written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        written = std::fclose(out) == 0 && written;
    }
    GetFrame()->ShowReport(written ? page : vekString("about:blank"), "Analysis");
}

bool OrvaneIPPInterface::IsMakingReport() const
{
    return m_reportMaker && m_reportMaker->IsBusy();
}

bool OrvaneIPPInterface::KeepsMasters() const
{
    return m_pluginHost && m_pluginHost->IsLoaded();
}

bool OrvaneIPPInterface::MasterFileExists(const vekString& name) const
{
    if (name.IsEmpty())
        return false;
    if (IsAbsolutePath(name.GetString()))
        return GetPathType(name.GetString()) == vekPATH_FILE;
    vekString path = ReadSetting("MasterData", "DefaultPath", GetDefaultMasterDirectory().GetString());
    NormalisePath(path, true);
    path += name;
    path += ".mst";
    return GetPathType(path.GetString()) == vekPATH_FILE;
}

vekString OrvaneIPPInterface::GetCommandName(const vekString& file) const
{
    vekString folder = ReadSetting("MasterData", "DefaultPath", GetDefaultMasterDirectory().GetString());
    NormalisePath(folder, false);
    if (folder.IsBlank())
        return file;
    MakeAbsoluteFromCurrent(folder);
    return vekComparator::GetNameInFolder(folder, file);
}

bool OrvaneIPPInterface::LoadMaster(const vekString& name)
{
    if (!m_proxy)
    {
        LogMessage("Master not loaded: the I++ proxy is not running");
        return false;
    }
    if (!MasterFileExists(name))
    {
        LogMessage("No Master to Load");
        return false;
    }
    vekString command("YQCompare(State(Master), Action(Load), Name(");
    command += GetCommandName(name);
    command += "))";
    return SendOwnCommand(OWN_TAG, command);
}

bool OrvaneIPPInterface::SendOwnCommand(int tag, const vekString& command)
{
    if (!m_proxy)
        return false;
    vekString line;
    line.Format("%05d %s\r\n", m_proxy->TakeOwnLineTag(tag), command.GetString());
    return m_proxy->ProcessClientLine(line);
}
