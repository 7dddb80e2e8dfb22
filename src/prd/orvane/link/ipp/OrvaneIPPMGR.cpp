#include "OrvaneIPPMGR.h"

#include "OrvaneCompareLine.h"
#include "OrvaneIPPInterface.h"
#include "OrvaneIPPPktHDLR.h"
#include "plClock.h"
#include "plTimer.h"
#include "vekClientSocket.h"
#include "vekConnection.h"
#include "vekIPClientLineHDLR.h"
#include "vekIPServer.h"
#include "vekIppRxError.h"
#include "vekListeningSocket.h"
#include "vekServerSocket.h"
#include "vekSocketCO.h"
#include "vekStringArray.h"
#include "vekzolProxyMGR.h"

#include "plMessageLoop.h"
#include "plTimer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

enum
{
    kClientConnected = vekIPProxyMGR::STATUS_CLIENT_CONNECTED,
    kTryingToConnect = vekIPProxyMGR::STATUS_TRYING_TO_CONNECT,
    kFailedToConnect = vekIPProxyMGR::STATUS_FAILED_TO_CONNECT,
    kConnected = vekIPProxyMGR::STATUS_CONNECTED,
    kServerDisconnected = vekIPProxyMGR::STATUS_SERVER_DISCONNECTED,
    kListening = vekIPProxyMGR::STATUS_LISTENING
};

// Why lines still waiting are dropped once a stop signal has come.
const char* const kProgramStopping = "the program is stopping";

} // namespace

OrvaneIPPMGR::OrvaneIPPMGR(vekIPServer* server, const vekString& host, int port, int retries, double retryInterval,
                           OrvaneIPPInterface* owner)
    : vekIPServerProxyMGR(server)
    , m_host(host)
    , m_port(port)
    , m_retries(retries)
    , m_retryInterval(retryInterval)
    , m_clientHandler(std::make_unique<vekIPClientLineHDLR>(server, this))
    , m_serverHandler(std::make_unique<OrvaneIPPPktHDLR>(this))
    , m_owner(owner)
    , m_serverLines(SERVER_LINE_LIMIT)
    , m_client(this)
    , m_finishedWatch(std::make_unique<platform::Timer>())
    , m_stallWatch(std::make_unique<platform::Timer>())
{
}

OrvaneIPPMGR::~OrvaneIPPMGR()
{
    DropWaitingLines(nullptr, "the proxy ended");
    m_waitingTimer.reset();
    StopListening();
    RemoveClientHandler();
    m_client.SetOwner(nullptr);
    m_client.SetPacketHandler(nullptr);
    m_client.DisconnectAll();
}

void OrvaneIPPMGR::SetPlugin(vekzolProxyMGR* host)
{
    m_plugin = host;
    if (m_plugin != nullptr)
        m_plugin->SetClientTagCheck([this](int tag) { return IsTagOpen(tag); });
}

void OrvaneIPPMGR::OnPacket(OrvaneIPPPktHDLR*, const vekString& text)
{
    OnServerData(text);
}

vekError OrvaneIPPMGR::ReportTo(const char* folder)
{
    vekStringArray messages;
    const vekError error = m_plugin != nullptr ? m_plugin->ReportTo(folder, messages)
                                               : vekError(-1, vekString("No plug-in is loaded"));
    LogMessages(messages);
    return error;
}

vekError OrvaneIPPMGR::TakeReportOutcome(bool written)
{
    vekStringArray messages;
    const vekError error = m_plugin != nullptr ? m_plugin->TakeReportOutcome(written, messages)
                                               : vekError(-1, vekString("No plug-in is loaded"));
    LogMessages(messages);
    return error;
}

bool OrvaneIPPMGR::ConnectServer()
{
    // A new session: nothing of an earlier one may reach it.
    m_serverLines.Reset();
    if (m_plugin != nullptr)
        m_plugin->ResetSession(m_owner != nullptr && m_owner->HasOperatorRun());
    m_client.SetPacketHandler(m_serverHandler.get());
    if (!m_client.StartConnect(m_host, m_port, m_retries, m_retryInterval))
    {
        m_client.SetPacketHandler(nullptr);
        return false;
    }
    return true;
}

void OrvaneIPPMGR::OnServerConnectEnded(bool connected)
{
    if (!connected)
    {
        m_client.SetPacketHandler(nullptr);
        ReportStatus(kFailedToConnect);
        OnServerDisconnected();
        return;
    }
    ReportStatus(kConnected);
    if (!IsClientConnected())
    {
        // Every client left while the link was being made: no half-made link stays.
        DisconnectServer();
        return;
    }
    // Clients that finished sending while the link was being made wait for their answers
    // from now on; the lines they sent meanwhile go first.
    RestartFinishedWaits();
    InstallClientHandler();
    m_linkWaitBytes = 0;
    if (!m_waitingLines.empty())
        ScheduleWaitingLine(0);
    UpdateServerBackPressure();
}

void OrvaneIPPMGR::OnClientConnected()
{
    ReportStatus(kClientConnected);
    if (m_clientsPaused)
    {
        // A newcomer waits with the others while the server takes nothing. The paused clients
        // keep their state: the link may have fallen under the mark already, its watch still
        // to run, and then every client is read again here.
        PauseClientReading(true);
        UpdateServerBackPressure();
    }
    if (IsConnecting())
    {
        // Read while the link being made comes up: its lines wait for it.
        InstallClientHandler();
        return;
    }
    if (IsServerConnected())
    {
        // The newcomer shares the link; every client left before it may have taken the
        // handler away.
        InstallClientHandler();
        return;
    }
    ReportStatus(kTryingToConnect);
    // The clients are read while the link is being made: their lines wait in arrival order
    // until it is up, as the client's open commands, so a client that leaves meanwhile is
    // logged with them (up to SERVER_SEND_MARK bytes; then the clients are not read until the
    // link is up).
    if (!ConnectServer())
    {
        ReportStatus(kFailedToConnect);
        OnServerDisconnected();
        return;
    }
    InstallClientHandler();
}

void OrvaneIPPMGR::SendToClients(const vekString& text)
{
    const bool aborting = NoteEndedCommands(text);
    vekIPServerProxyMGR::SendToClients(text);
    if (m_owner != nullptr)
        m_owner->LogLine("Sent", text);
    if (aborting)
        SendDroppedRefusals();
}

void OrvaneIPPMGR::SendToServer(const vekString& text)
{
    Forward(text);
}

void OrvaneIPPMGR::ReportStatus(int code)
{
    if (m_owner != nullptr)
        m_owner->LogMessage("%s", GetStatusText(code));
}

void OrvaneIPPMGR::OnClientData(const vekString& text)
{
    m_localLines.Add(text);
    ProcessLines(m_localLines, LINE_FROM_CLIENT);
    if (m_localLines.HasOverflowed())
        m_localLines.Reset();
}

void OrvaneIPPMGR::OnServerData(const vekString& text)
{
    m_serverLines.Add(text);
    ProcessLines(m_serverLines, LINE_FROM_SERVER);
    ReleaseFinishedClients();
    UpdateBackPressure();
    if (m_serverLines.HasOverflowed())
    {
        vekString reason;
        reason.Format(
            "The I++ server sent a line of more than %d bytes without end; the proxy cut its link to the server",
            SERVER_LINE_LIMIT);
        m_serverLines.Reset();
        CutServerLink(reason);
    }
}

void OrvaneIPPMGR::CutServerLink(const vekString& reason)
{
    m_linkEndReason = reason;
    m_client.DisconnectAll();
    m_linkEndReason.Clear();
}

void OrvaneIPPMGR::OnServerCutOff()
{
    vekString reason;
    reason.Format("The I++ server took nothing for %d s while more waited for it than the proxy keeps for a peer (or "
                  "four times as much would have waited); the proxy cut its link to the server",
                  platform::Socket::SEND_STALL_MILLISECONDS / 1000);
    m_linkEndReason = reason;
    OnServerDisconnected();
    m_linkEndReason.Clear();
}

void OrvaneIPPMGR::OnServerDisconnected()
{
    // A link the proxy cut by a rule of its own is not one the server ended.
    if (m_linkEndReason.IsEmpty())
        ReportStatus(kServerDisconnected);
    else if (m_owner != nullptr)
        m_owner->LogError("%s", m_linkEndReason.GetString());
    UpdateServerBackPressure();
    m_serverLines.Reset();
    if (m_plugin != nullptr)
    {
        vekStringArray messages;
        m_plugin->ResetSession(m_owner != nullptr && m_owner->HasOperatorRun(),
                               IsClientConnected() ? "the link to the I++ server ended"
                                                   : "the clients left and the link to the I++ server ended",
                               messages);
        LogMessages(messages);
    }
    // The tags close after the clients are told: the log names each client ended with commands
    // open, as at a stop.
    if (!IsServerConnected())
        DropClients();
    CloseAllTags();
    m_linkWaitBytes = 0;
}

void OrvaneIPPMGR::StartListening()
{
    vekIPServer* server = GetServer();
    if (server == nullptr)
        return;
    if (server->GetPorts().GetCount() == 0)
    {
        if (!m_listenWarned && m_owner != nullptr)
            m_owner->LogWarning("No port is configured for I++ clients; the proxy is not listening");
        m_listenWarned = true;
        return;
    }
    server->Start(vekString("Starting"));
    if (IsListening())
    {
        m_listenWarned = false;
        ReportStatus(kListening);
    }
    else
    {
        if (!m_listenWarned && m_owner != nullptr)
            m_owner->LogWarning("Cannot listen for I++ clients on the configured ports");
        m_listenWarned = true;
    }
}

bool OrvaneIPPMGR::IsEnabled() const
{
    return m_client.IsConnected();
}

bool OrvaneIPPMGR::IsServerConnected() const
{
    return m_client.IsConnected();
}

void OrvaneIPPMGR::DisconnectServer()
{
    RemoveClientHandler();
    m_client.DisconnectAll();
}

void OrvaneIPPMGR::DropClients()
{
    TellAndDropClients(
        m_linkEndReason.IsEmpty() ? vekString("The proxy has no link to the I++ server") : m_linkEndReason, true);
}

void OrvaneIPPMGR::TellAndDropClients(const vekString& reason, bool keepNotTakenOn)
{
    m_client.SetPacketHandler(nullptr);
    // Each client learns why before it goes: behind what waits for it, or, for one that is
    // behind by more than the mark, right after the line it has begun, so that the reason
    // does not wait behind megabytes it may never take.
    vekIPServer* server = GetServer();
    if (server != nullptr && IsClientConnected())
    {
        vekConnectionManager& connections = server->GetConnections();
        const std::unordered_map<const vekSocket*, std::vector<int>> notSent = EndServerLinkAfterLine();
        // The log names each client ended with commands open (those the server has and those
        // whose lines still wait to be sent on: the link not made yet, or the plug-in busy) or
        // with bytes it sent that go with it unread or unfinished, in one row. The stop's rows
        // are made here: the removals below reach no manager then.
        for (int i = 0; i < connections.GetCount(); ++i)
        {
            const vekClientSocket* socket = connections.GetAt(i)->GetSocket();
            if (socket == nullptr || m_owner == nullptr)
                continue;
            const bool ends = !(keepNotTakenOn && !socket->IsTakenOn());
            const vekString commands = CommandsLeftBy(socket);
            const vekString held = HeldAnswersOf(socket);
            const int notPassedOn = ends ? BytesNotPassedOnBy(socket) : 0;
            const auto unsentLines = notSent.find(socket);
            if (commands.IsEmpty() && held.IsEmpty() && notPassedOn == 0 && unsentLines == notSent.end())
                continue;
            vekString row;
            if (commands.IsEmpty())
                row.Format("The client %s was ended: %s", socket->Describe().GetString(), reason.GetString());
            else
                row.Format("The client %s was ended with commands open (%s): %s", socket->Describe().GetString(),
                           commands.GetString(), reason.GetString());
            row += held;
            if (notPassedOn > 0)
            {
                vekString bytes;
                bytes.Format("; the %d bytes it sent last were not passed on", notPassedOn);
                row += bytes;
                m_bytesNamed.push_back(socket);
            }
            m_owner->LogWarning("%s", row.GetString());
            // Its lines the server's link dropped, in a row of their own: a long list of open
            // commands above does not hide them.
            if (unsentLines != notSent.end())
            {
                const size_t count = unsentLines->second.size();
                m_owner->LogWarning(
                    "The client %s was ended (%s): %zu line%s it sent %s not passed on to the I++ server (%s)",
                    socket->Describe().GetString(), reason.GetString(), count, count == 1 ? "" : "s",
                    count == 1 ? "was" : "were", TagList(unsentLines->second).GetString());
            }
        }
        // The lines still waiting go for this reason: the farewell below is the proxy's own
        // line, not an error of the I++ server's. Each client hears of its own dropped lines,
        // each under its tag, just before that farewell (refusals an earlier drop noted too).
        // After a stop signal they go as the program stopping, the reason the loop gives them
        // when it looks at them before the program's end gets here: which of the two comes
        // first is a matter of timing, the reason a client reads must not be.
        DropWaitingLines(nullptr, platform::MessageLoop::WasSignalled() ? kProgramStopping : reason.GetString());
        const vekString line = vekIPServer::ErrorLine(reason);
        NoteEndedCommands(line);
        bool sent = false;
        for (int i = 0; i < connections.GetCount(); ++i)
        {
            vekClientSocket* socket = connections.GetAt(i)->GetSocket();
            if (socket == nullptr || (keepNotTakenOn && !socket->IsTakenOn()))
                continue;
            const vekString refusals = TakeDroppedRefusals(socket);
            LogSentLines(refusals);
            const vekString farewell = refusals + line;
            if (socket->GetBytesUnsent() > CLIENT_SEND_MARK)
                socket->EndAfterRecord('\n', std::string(farewell.GetString(), static_cast<size_t>(farewell.Length())));
            else
                socket->Send(farewell.GetString(), farewell.Length());
            sent = true;
        }
        m_droppedRefusals.clear();
        // Clients not taken on yet stay untold: the log shows the line only when one got it.
        if (sent && m_owner != nullptr)
            m_owner->LogLine("Sent", line);
    }
    if (keepNotTakenOn && server != nullptr)
        server->RemoveServedConnections();
    else
        vekIPServerProxyMGR::DropClients();
}

void OrvaneIPPMGR::TellWaitingClients(const vekString& reason)
{
    vekIPServer* server = GetServer();
    if (server == nullptr)
        return;
    for (const vekIPServer::WaitingClient& client : server->TellWaitingClients(vekIPServer::ErrorLine(reason)))
    {
        if (m_owner != nullptr)
            m_owner->LogWarning("%s", client.Row("client", reason.GetString(), "were not passed on").GetString());
    }
}

bool OrvaneIPPMGR::ProcessClientLine(const vekString& line)
{
    m_watchedTag = vekzolProxyMGR::ParseTag(line);
    m_watchedRefused = false;
    m_ownLine = true;
    HoldLog();
    Process(line, LINE_FROM_CLIENT);
    ReleaseLog();
    m_ownLine = false;
    m_watchedTag = -1;
    return !m_watchedRefused;
}

void OrvaneIPPMGR::OnClientRemoved(const vekString& description, int unread)
{
    const int rest = m_clientHandler->ForgetGoneClients().Length();
    // What is known of clients that are gone goes with them: a socket made later at the same
    // address is another client.
    vekIPServer* server = GetServer();
    auto gone = [server](const vekSocket* client) {
        return server == nullptr || server->GetConnections().FindBySocket(client) == nullptr;
    };
    std::erase_if(m_finishedClients, [&gone](const FinishedClient& finished) { return gone(finished.socket); });
    // Its unfinished last line was named when it finished sending, or all it left unsent when
    // the proxy ended it: not counted again.
    const bool restNamed = std::erase_if(m_restsNamed, gone) > 0;
    const bool bytesNamed = std::erase_if(m_bytesNamed, gone) > 0;
    const int notPassedOn = bytesNamed ? 0 : unread + (restNamed ? 0 : rest);
    WatchFinishedClients();
    std::vector<const vekSocket*> left;
    for (const WaitingLine& waiting : m_waitingLines)
    {
        if (waiting.client != nullptr && gone(waiting.client) && std::find(left.begin(), left.end(), waiting.client) == left.end())
            left.push_back(waiting.client);
    }
    // However it left (a reset, a failure, a cut), the log names the commands it left open
    // (those the server has and those that wait to be sent on) and the bytes it sent that were
    // never read or never made a whole line, which went with it, in one row.
    std::vector<const vekSocket*> senders = left;
    for (const auto& [tag, sender] : m_tagSenders)
    {
        if (sender != nullptr && gone(sender) && std::find(senders.begin(), senders.end(), sender) == senders.end())
            senders.push_back(sender);
    }
    std::vector<int> tags;
    vekString held;
    for (const vekSocket* sender : senders)
    {
        const std::vector<int> more = TagsLeftBy(sender);
        tags.insert(tags.end(), more.begin(), more.end());
        held += HeldAnswersOf(sender);
    }
    const vekString commands = TagList(tags);
    if ((!commands.IsEmpty() || !held.IsEmpty() || notPassedOn > 0) && m_owner != nullptr)
    {
        vekString row;
        if (commands.IsEmpty())
            row.Format("The client %s left", description.GetString());
        else
            row.Format("The client %s left with commands open (%s)", description.GetString(), commands.GetString());
        row += held;
        if (notPassedOn > 0)
        {
            vekString bytes;
            bytes.Format("; the %d bytes it sent last were not passed on", notPassedOn);
            row += bytes;
        }
        m_owner->LogWarning("%s", row.GetString());
    }
    for (const vekSocket* client : left)
        DropWaitingLines(client, "the client is gone");
    std::erase_if(m_tagSenders, [&gone](const auto& entry) { return entry.second != nullptr && gone(entry.second); });
    std::erase_if(m_droppedRefusals, [&gone](const auto& entry) { return gone(entry.first); });
    UpdateBackPressure();
}

void OrvaneIPPMGR::UpdateBackPressure()
{
    vekIPServer* server = GetServer();
    bool over = false;
    if (server != nullptr)
    {
        vekConnectionManager& connections = server->GetConnections();
        for (int i = 0; i < connections.GetCount(); ++i)
        {
            vekClientSocket* socket = connections.GetAt(i)->GetSocket();
            if (socket == nullptr || socket->GetBytesUnsent() <= CLIENT_SEND_MARK)
                continue;
            over = true;
            std::weak_ptr<bool> alive = m_alive;
            socket->WatchDrain(CLIENT_SEND_MARK, [this, alive] {
                if (!alive.expired())
                    UpdateBackPressure();
            });
        }
    }
    if (vekServerSocket* link = m_client.GetFirstSocket())
    {
        // Nothing can come for a finished client's commands while the server is not read
        // (a slow reader holds it back): its wait starts again once the server is read.
        if (over || link->IsReadingPaused())
            RestartFinishedWaits();
        link->PauseReading(over);
    }
    WatchStalledClients();
}

void OrvaneIPPMGR::RestartFinishedWaits()
{
    const uint64_t now = platform::Clock::TickCount64();
    for (FinishedClient& finished : m_finishedClients)
        finished.heard = now;
}

bool OrvaneIPPMGR::IsServerHeldBack()
{
    vekServerSocket* link = m_client.GetFirstSocket();
    return link != nullptr && link->IsReadingPaused();
}

void OrvaneIPPMGR::WatchStalledClients()
{
    vekIPServer* server = GetServer();
    int soonest = -1;
    if (server != nullptr)
    {
        vekConnectionManager& connections = server->GetConnections();
        for (int i = 0; i < connections.GetCount(); ++i)
        {
            vekClientSocket* socket = connections.GetAt(i)->GetSocket();
            if (socket == nullptr || socket->GetBytesUnsent() <= CLIENT_SEND_MARK)
                continue;
            const int stalled = socket->GetStalledMilliseconds();
            const int left = std::max(1, socket->GetStallLimitMilliseconds() - stalled);
            soonest = soonest < 0 ? left : std::min(soonest, left);
        }
    }
    if (soonest < 0)
    {
        m_stallWatch->Stop();
        return;
    }
    // A client that takes bytes meanwhile is looked at again then, and not cut.
    m_stallWatch->Start(soonest,
                        [this]
                        {
                            CutOffStalledClients();
                            UpdateBackPressure();
                        });
}

void OrvaneIPPMGR::CutOffStalledClients()
{
    vekIPServer* server = GetServer();
    if (server == nullptr)
        return;
    std::vector<vekClientSocket*> stalled;
    vekConnectionManager& connections = server->GetConnections();
    for (int i = 0; i < connections.GetCount(); ++i)
    {
        vekClientSocket* socket = connections.GetAt(i)->GetSocket();
        if (socket == nullptr || socket->GetBytesUnsent() <= CLIENT_SEND_MARK)
            continue;
        // The stall is looked at first: it tells which limit holds.
        const int stalledFor = socket->GetStalledMilliseconds();
        if (stalledFor >= socket->GetStallLimitMilliseconds())
            stalled.push_back(socket);
    }
    for (vekClientSocket* socket : stalled)
    {
        if (connections.FindBySocket(socket) == nullptr)
            continue;
        const vekString description = socket->Describe();
        vekString reason;
        reason.Format(
            "The client %s took nothing for %d s while %zu bytes waited for it, more than the %zu at which the "
            "proxy stops reading the I++ server; it was cut off",
            description.GetString(), socket->GetStallLimitMilliseconds() / 1000, socket->GetBytesUnsent(),
            CLIENT_SEND_MARK);
        if (m_owner != nullptr)
            m_owner->LogError("%s", reason.GetString());
        // Should it read after all, its stream ends with whole lines, the refusals of its
        // dropped lines and the reason.
        const vekString line = TakeDroppedRefusals(socket) + vekIPServer::ErrorLine(reason);
        socket->EndAfterRecord('\n', std::string(line.GetString(), static_cast<size_t>(line.Length())));
        server->OnConnectionClosed(description);
    }
}

bool OrvaneIPPMGR::OnClientFinished(vekClientSocket* client)
{
    // A line without its end may be a command cut short: it is not passed on, the log says so
    // now and the client learns it before its link ends (after its answers, when it waits).
    const int unfinished = m_clientHandler ? m_clientHandler->GetRest(client).Length() : 0;
    const vekString notice = unfinished > 0 ? UnfinishedLineNotice(client, unfinished) : vekString();
    if (unfinished > 0 && m_owner != nullptr)
        m_owner->LogWarning("%s", notice.GetString());
    if (unfinished > 0 && std::find(m_restsNamed.begin(), m_restsNamed.end(), client) == m_restsNamed.end())
        m_restsNamed.push_back(client);
    if (!OwesAnswers(client))
    {
        if (unfinished > 0)
        {
            const vekString line = vekIPServer::ErrorLine(notice);
            client->Send(line.GetString(), line.Length());
        }
        return false;
    }
    const auto same = [client](const FinishedClient& finished) { return finished.socket == client; };
    const uint64_t now = platform::Clock::TickCount64();
    if (std::find_if(m_finishedClients.begin(), m_finishedClients.end(), same) == m_finishedClients.end())
        m_finishedClients.push_back(FinishedClient{client, now, unfinished});
    WatchFinishedClients();
    return true;
}

vekString OrvaneIPPMGR::UnfinishedLineNotice(vekClientSocket* client, int bytes)
{
    vekString notice;
    notice.Format("The client %s ended its sending in the middle of a line; the %d bytes of that line were not passed on",
                  client->Describe().GetString(), bytes);
    return notice;
}

bool OrvaneIPPMGR::OwesAnswers(vekClientSocket* client) const
{
    // Lines still unread (they wait for the server's link, or for the link to take more) are
    // commands the client has sent all the same. A client whose lines a stop dropped is not let
    // go once its other commands are answered: it learns of them (its refusals, then the
    // reason) with the line that ends its link.
    return HasOpenCommands(client) || client->GetBytesWaiting() > 0 || m_droppedRefusals.contains(client);
}

void OrvaneIPPMGR::NoteAnswerFor(int tag)
{
    if (m_finishedClients.empty() || tag < 0)
        return;
    const auto sender = m_tagSenders.find(tag);
    if (sender == m_tagSenders.end())
        return;
    for (FinishedClient& finished : m_finishedClients)
    {
        if (finished.socket == sender->second)
            finished.heard = platform::Clock::TickCount64();
    }
}

void OrvaneIPPMGR::WatchFinishedClients()
{
    if (m_finishedClients.empty())
    {
        m_finishedWatch->Stop();
        return;
    }
    uint64_t first = m_finishedClients.front().heard;
    for (const FinishedClient& finished : m_finishedClients)
        first = std::min(first, finished.heard);
    const uint64_t now = platform::Clock::TickCount64();
    const uint64_t waited = now > first ? now - first : 0;
    const int left = waited >= FINISHED_CLIENT_WAIT_MILLISECONDS
                         ? 1
                         : FINISHED_CLIENT_WAIT_MILLISECONDS - static_cast<int>(waited);
    m_finishedWatch->Start(left, [this] { EndSilentFinishedClients(); });
}

void OrvaneIPPMGR::EndSilentFinishedClients()
{
    vekIPServer* server = GetServer();
    const uint64_t now = platform::Clock::TickCount64();
    std::vector<vekClientSocket*> silent;
    // While the link is being made, or the server is not read, nothing can come yet; while
    // its lines wait for the plug-in, the plug-in works through the lines before them.
    const bool waiting = IsConnecting() || IsServerHeldBack();
    for (FinishedClient& finished : m_finishedClients)
    {
        const vekSocket* socket = finished.socket;
        if (waiting || std::any_of(m_waitingLines.begin(), m_waitingLines.end(),
                                   [socket](const WaitingLine& line) { return line.client == socket; }))
            finished.heard = now;
        else if (now - finished.heard < FINISHED_CLIENT_WAIT_MILLISECONDS)
            continue;
        // A client that took bytes since it finished (or since its last wait) has not closed
        // its end: it waits once more, so a long command's answers reach it.
        else if (finished.socket->HasTakenSincePeerEnd())
            finished.heard = now;
        else
            silent.push_back(finished.socket);
    }
    for (vekClientSocket* client : silent)
    {
        if (server == nullptr || server->GetConnections().FindBySocket(client) == nullptr)
            continue;
        vekString commands = OpenCommandsOf(client);
        // Named here; its removal need not name them again.
        std::erase_if(m_tagSenders, [client](const auto& entry) { return entry.second == client; });
        if (commands.IsEmpty())
            commands = "lines it sent that were not passed on";
        const vekString description = client->Describe();
        vekString reason;
        reason.Format("The client %s sends no more and nothing came for %d s for its open commands (%s); it was closed",
                      description.GetString(), FINISHED_CLIENT_WAIT_MILLISECONDS / 1000, commands.GetString());
        if (m_owner != nullptr)
            m_owner->LogWarning("%s", reason.GetString());
        const vekString line = TakeDroppedRefusals(client) + vekIPServer::ErrorLine(reason);
        client->Send(line.GetString(), line.Length());
        server->OnConnectionClosed(description);
    }
    WatchFinishedClients();
}

std::vector<int> OrvaneIPPMGR::OpenTagsOf(const vekSocket* client) const
{
    std::vector<int> open;
    for (const auto& [tag, sender] : m_tagSenders)
    {
        if (sender == client && IsTagOpen(tag))
            open.push_back(tag);
    }
    std::sort(open.begin(), open.end());
    return open;
}

vekString OrvaneIPPMGR::OpenCommandsOf(const vekSocket* client) const
{
    return TagList(OpenTagsOf(client));
}

int OrvaneIPPMGR::BytesNotPassedOnBy(const vekClientSocket* client) const
{
    const bool restNamed = std::find(m_restsNamed.begin(), m_restsNamed.end(), client) != m_restsNamed.end();
    const int rest = restNamed || !m_clientHandler ? 0 : m_clientHandler->GetRest(client).Length();
    return client->GetBytesUnread() + rest;
}

std::vector<int> OrvaneIPPMGR::TagsLeftBy(const vekSocket* client) const
{
    std::vector<int> tags = OpenTagsOf(client);
    if (m_plugin != nullptr)
        std::erase_if(tags, [this](int tag) { return m_plugin->IsAnswerHeld(tag); });
    for (const WaitingLine& line : m_waitingLines)
    {
        if (line.client == client)
            tags.push_back(TagKey(line.line.GetString(), static_cast<size_t>(line.line.Length())));
    }
    return tags;
}

vekString OrvaneIPPMGR::CommandsLeftBy(const vekSocket* client) const
{
    return TagList(TagsLeftBy(client));
}

vekString OrvaneIPPMGR::HeldAnswersOf(const vekSocket* client) const
{
    std::vector<int> held = OpenTagsOf(client);
    std::erase_if(held, [this](int tag) { return m_plugin == nullptr || !m_plugin->IsAnswerHeld(tag); });
    vekString note;
    if (!held.empty())
        note.Format("; the plug-in answered (%s) itself, nothing of %s went to the I++ server, and %s not sent",
                    TagList(held).GetString(), held.size() == 1 ? "it" : "them",
                    held.size() == 1 ? "its answer was" : "their answers were");
    return note;
}

std::unordered_map<const vekSocket*, std::vector<int>> OrvaneIPPMGR::EndServerLinkAfterLine()
{
    std::unordered_map<const vekSocket*, std::vector<int>> notSent;
    vekServerSocket* link = m_client.GetFirstSocket();
    if (link == nullptr || !m_client.IsConnected())
        return notSent;
    link->SetLingerBound(SERVER_LINK_END_MILLISECONDS);
    const std::string dropped = link->EndAfterRecord('\n', std::string());
    for (size_t start = 0; start < dropped.size();)
    {
        size_t end = dropped.find('\n', start);
        end = end == std::string::npos ? dropped.size() : end + 1;
        const int tag = TagKey(dropped.data() + start, end - start);
        const auto sender = m_tagSenders.find(tag);
        if (sender != m_tagSenders.end() && sender->second != nullptr)
            notSent[sender->second].push_back(tag);
        start = end;
    }
    return notSent;
}

vekString OrvaneIPPMGR::TagList(const std::vector<int>& tags)
{
    vekString list;
    const size_t listed = std::min(tags.size(), TAGS_LISTED);
    for (size_t i = 0; i < listed; ++i)
    {
        vekString one;
        if (tags[i] >= kTagCount)
            one.Format(list.IsEmpty() ? "E%04d" : ", E%04d", tags[i] - kTagCount);
        else
            one.Format(list.IsEmpty() ? "%05d" : ", %05d", tags[i]);
        list += one;
    }
    if (listed < tags.size())
    {
        vekString more;
        more.Format(" and %zu more", tags.size() - listed);
        list += more;
    }
    return list;
}

int OrvaneIPPMGR::TagKey(const char* text, size_t length)
{
    if (length >= 5 && text[0] == 'E')
    {
        int event = 0;
        for (size_t i = 1; i < 5; ++i)
        {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            event = event * 10 + (text[i] - '0');
        }
        return kTagCount + event;
    }
    return vekzolProxyMGR::ParseTag(text, length);
}

bool OrvaneIPPMGR::HasOpenCommands(const vekSocket* client) const
{
    for (const WaitingLine& waiting : m_waitingLines)
    {
        if (waiting.client == client)
            return true;
    }
    for (const auto& [tag, sender] : m_tagSenders)
    {
        if (sender == client && IsTagOpen(tag))
            return true;
    }
    return false;
}

void OrvaneIPPMGR::ReleaseFinishedClients()
{
    vekIPServer* server = GetServer();
    for (size_t i = 0; i < m_finishedClients.size();)
    {
        vekClientSocket* client = m_finishedClients[i].socket;
        if (OwesAnswers(client))
        {
            ++i;
            continue;
        }
        const int unfinished = m_finishedClients[i].unfinished;
        m_finishedClients.erase(m_finishedClients.begin() + static_cast<std::ptrdiff_t>(i));
        // Its answers are queued before it goes, and the close sends them out first.
        if (server != nullptr && server->GetConnections().FindBySocket(client) != nullptr)
        {
            vekString last = TakeDroppedRefusals(client);
            if (unfinished > 0)
                last += vekIPServer::ErrorLine(UnfinishedLineNotice(client, unfinished));
            if (!last.IsEmpty())
                client->Send(last.GetString(), last.Length());
            server->OnConnectionClosed(client->Describe());
        }
    }
}

void OrvaneIPPMGR::OnClientLine(vekSocket* client, const vekString& line)
{
    if (IsConnecting())
    {
        // Sent on once the link is up (OnServerConnectEnded serves them).
        m_waitingLines.push_back(WaitingLine{client, line});
        m_linkWaitBytes += static_cast<size_t>(line.Length());
        if (m_linkWaitBytes > SERVER_SEND_MARK)
            UpdateServerBackPressure();
        return;
    }
    if (MustWait(line))
    {
        m_waitingLines.push_back(WaitingLine{client, line});
        ScheduleWaitingLine(0);
        return;
    }
    m_lineSender = client;
    Process(line, LINE_FROM_CLIENT);
    m_lineSender = nullptr;
}

bool OrvaneIPPMGR::MustWait(const vekString& line)
{
    if (m_plugin == nullptr || !m_plugin->IsLoaded())
        return !m_waitingLines.empty(); // behind lines that waited for the link
    // An event command (a stop) does not wait for the rest of a replaced line to go out.
    if (vekzolProxyMGR::ParseTag(line) < 0 && m_plugin->HasUnsentCommands())
        return false;
    // The line is offered at once: a plug-in that converts apart from this thread starts on it.
    return !m_waitingLines.empty() || platform::Clock::TickCount64() - m_turnStart >= kTurnMilliseconds ||
           !IsReadyToProcess(line);
}

bool OrvaneIPPMGR::IsReadyToProcess(const vekString& line)
{
    if (m_plugin == nullptr || !m_plugin->IsLoaded())
        return true;
    const int tag = vekzolProxyMGR::ParseTag(line);
    if (RefusesClientLine(line, tag))
        return true;
    // A command waits for the rest of a replaced line to go out: it would overtake it.
    if (tag >= 0 && m_plugin->HasUnsentCommands())
        return false;
    // A request that changes the run waits while an answer of the plug-in is held behind
    // commands still open (an End waiting for its run's commands): offered now it would be
    // acted on in the run they belong to, not in the one they lead to, as it is sent one
    // line at a time. The lines behind it wait with it, in order.
    if (m_plugin->GetHeldCount() > 0 && OrvaneCompareLine::ChangesRun(line))
        return false;
    return m_plugin->IsReady(tag) && m_plugin->Prepare(line);
}

void OrvaneIPPMGR::ScheduleWaitingLine(int milliseconds)
{
    if (!m_waitingTimer)
        m_waitingTimer = std::make_unique<platform::Timer>();
    if (!m_waitingTimer->IsActive())
        m_waitingTimer->Start(milliseconds, [this] { ServeWaitingLine(); });
}

void OrvaneIPPMGR::ServeWaitingLine()
{
    m_turnStart = platform::Clock::TickCount64();
    do
    {
        if (!ServeFirstWaitingLine())
            return;
    } while (!m_waitingLines.empty() && platform::Clock::TickCount64() - m_turnStart < kTurnMilliseconds);
    if (!m_waitingLines.empty())
        ScheduleWaitingLine(0);
}

bool OrvaneIPPMGR::ServeFirstWaitingLine()
{
    if (m_waitingLines.empty())
        return false;
    if (platform::MessageLoop::IsStopRequested())
    {
        DropWaitingLines(nullptr, kProgramStopping);
        return false;
    }
    // Lines wait while the link is being made; once it is up they are served from there.
    if (IsConnecting())
        return false;
    // The plug-in still converts the line, or ends an earlier one: looked at again shortly, the
    // loop running meanwhile.
    constexpr int kReadyPollMilliseconds = 1;
    const vekString& front = m_waitingLines.front().line;
    if (!IsReadyToProcess(front))
    {
        ScheduleWaitingLine(kReadyPollMilliseconds);
        return false;
    }
    const WaitingLine next = m_waitingLines.front();
    m_waitingLines.pop_front();
    vekIPServer* server = GetServer();
    if (next.client == nullptr || server == nullptr || server->GetConnections().FindBySocket(next.client) == nullptr)
    {
        vekString shown(next.line);
        shown.RemoveChars("\r\n");
        if (m_owner != nullptr)
            m_owner->LogError("A line of a client that is gone was not sent: \"%s\"", shown.GetString());
    }
    else
    {
        HoldLog();
        m_lineSender = next.client;
        Process(next.line, LINE_FROM_CLIENT);
        m_lineSender = nullptr;
        ReleaseLog();
    }
    ReleaseFinishedClients();
    return true;
}

void OrvaneIPPMGR::DropWaitingLines(const vekSocket* client, const char* reason)
{
    if (m_waitingLines.empty())
        return;
    // The first waiting line may be the one the plug-in works on: its result is not taken.
    if (m_plugin != nullptr && (client == nullptr || m_waitingLines.front().client == client))
        m_plugin->ForgetPrepared();
    // Lines that waited for the link to be made are commands the farewell's `E0000` ends, as
    // any other the client has open; lines that waited for the plug-in are each refused.
    // Without a plug-in a line waits only behind lines that waited for the link, also once it
    // is up: none is refused in the name of a plug-in there is not.
    const bool forLink = m_linkWaitBytes > 0 || m_plugin == nullptr || !m_plugin->IsLoaded();
    const char* waitedFor = forLink ? "the link to the I++ server" : "the plug-in";
    // The reason, as the clients read it: a sentence of its own, inside the error's quotes.
    vekString why(reason);
    why.Replace("\"", "'");
    why.RemoveChars("\r\n");
    if (why.GetAt(0) >= 'a' && why.GetAt(0) <= 'z')
        why.SetAt(0, static_cast<char>(why.GetAt(0) - 'a' + 'A'));
    vekIPServer* server = GetServer();
    size_t dropped = 0;
    // The clients still served whose lines these were, each with their tags, for the log.
    std::vector<std::pair<const vekSocket*, std::vector<int>>> owners;
    std::erase_if(m_waitingLines,
                  [&](const WaitingLine& waiting)
                  {
                      if (client != nullptr && waiting.client != client)
                          return false;
                      ++dropped;
                      if (server == nullptr || server->GetConnections().FindBySocket(waiting.client) == nullptr)
                          return true;
                      // A client still served is owed word of the line: its refusal, or, where
                      // none is told, the reason that ends its link.
                      vekString& owed = m_droppedRefusals[waiting.client];
                      const int tag = vekzolProxyMGR::ParseTag(waiting.line);
                      auto owner =
                          std::find_if(owners.begin(), owners.end(),
                                       [&waiting](const auto& known) { return known.first == waiting.client; });
                      if (owner == owners.end())
                          owner = owners.emplace(owners.end(), waiting.client, std::vector<int>());
                      if (tag >= 0)
                          owner->second.push_back(tag);
                      if (forLink || tag < 0)
                          return true;
                      vekString refusal;
                      refusal.Format(
                          "%05d ! Error(3, 0000, \"Stopped\", \"%s while the line waited for the plug-in; the line "
                          "was not sent\")\r\n",
                          tag, why.GetString());
                      owed += refusal;
                      return true;
                  });
    if (dropped == 0)
        return;
    // Named here too: a client ended right after has no open command left to be named by.
    vekString named;
    for (const auto& [socket, tags] : owners)
    {
        const vekString list = tags.empty() ? vekString("lines without a tag") : TagList(tags);
        named += named.IsEmpty() ? " (" : "; ";
        named += vekString("the client ") + socket->Describe() + ": " + list;
    }
    if (!named.IsEmpty())
        named += ")";
    if (m_owner != nullptr)
        m_owner->LogError("%zu client line%s waiting for %s %s dropped unsent: %s%s", dropped, dropped == 1 ? "" : "s",
                          waitedFor, dropped == 1 ? "was" : "were", reason, named.GetString());
}

vekString OrvaneIPPMGR::TakeDroppedRefusals(const vekSocket* client)
{
    const auto found = m_droppedRefusals.find(client);
    if (found == m_droppedRefusals.end())
        return vekString();
    vekString refusals = std::move(found->second);
    m_droppedRefusals.erase(found);
    return refusals;
}

void OrvaneIPPMGR::SendDroppedRefusals()
{
    if (m_droppedRefusals.empty())
        return;
    vekIPServer* server = GetServer();
    for (int i = 0; server != nullptr && i < server->GetConnections().GetCount(); ++i)
    {
        vekConnection* connection = server->GetConnections().GetAt(i);
        const vekString refusals = TakeDroppedRefusals(connection->GetSocket());
        if (refusals.IsEmpty())
            continue;
        int error = 0;
        connection->Send(refusals, error);
        LogSentLines(refusals);
    }
    m_droppedRefusals.clear();
}

void OrvaneIPPMGR::OnClientOverflow(vekSocket* client)
{
    vekString reason;
    reason.Format("A client sent a line of more than %d bytes without end; it was dropped",
                  vekIPCommandBuilder::DEFAULT_MAX_LINE_LENGTH);
    // The client learns why before it goes.
    const vekString line = vekIPServer::ErrorLine(reason);
    client->Send(line.GetString(), line.Length());
    if (m_owner != nullptr)
        m_owner->LogError("%s", reason.GetString());
}

void OrvaneIPPMGR::OnClientReceiveFault(vekSocket*, int)
{
}

void OrvaneIPPMGR::OnClientBatch(bool begin)
{
    if (begin)
        m_turnStart = platform::Clock::TickCount64();
    if (begin)
        HoldLog();
    else
        ReleaseLog();
}

void OrvaneIPPMGR::OpenTag(int tag)
{
    if (tag < 0 || tag >= kTagCount || m_openTags[static_cast<size_t>(tag)])
        return;
    m_openTags[static_cast<size_t>(tag)] = true;
    ++m_openTagCount;
    if (m_lineSender != nullptr)
        m_tagSenders[tag] = m_lineSender;
}

void OrvaneIPPMGR::CloseTag(int tag)
{
    if (!IsTagOpen(tag))
        return;
    m_openTags[static_cast<size_t>(tag)] = false;
    --m_openTagCount;
    m_tagSenders.erase(tag);
}

void OrvaneIPPMGR::CloseAllTags()
{
    if (m_openTagCount == 0)
        return;
    std::fill(m_openTags.begin(), m_openTags.end(), false);
    m_openTagCount = 0;
    m_tagSenders.clear();
}

bool OrvaneIPPMGR::IsTagInUse(int tag) const
{
    return IsTagOpen(tag) || (m_plugin != nullptr && m_plugin->IsOwnTagInUse(tag));
}

int OrvaneIPPMGR::TakeOwnLineTag(int preferred) const
{
    constexpr int kLastTag = 99999;
    const int step = preferred > kLastTag / 2 ? -1 : 1;
    int tag = preferred;
    for (int tries = 0; tries < kLastTag; ++tries)
    {
        if (!IsTagInUse(tag))
            return tag;
        tag += step;
        if (tag < 1)
            tag = kLastTag;
        else if (tag > kLastTag)
            tag = 1;
    }
    return preferred;
}

bool OrvaneIPPMGR::NoteEndedCommands(const vekString& text)
{
    if (m_openTagCount == 0 && m_waitingLines.empty())
        return false;
    // The text's own length: a zero byte inside a line is a byte that came, not its end.
    const char* line = text.GetString();
    const char* const textEnd = line + text.Length();
    while (line < textEnd)
    {
        const char* end = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(textEnd - line)));
        const size_t length = static_cast<size_t>((end != nullptr ? end : textEnd) - line);
        // Only a completion or an error line can end a command; its tag may follow blanks, as
        // may its status character.
        vekIppRxError::LineParts parts;
        const bool read = vekIppRxError::ReadLineParts(line, static_cast<int>(length), parts);
        const bool errorLine = read && line[parts.status] == '!';
        vekString bytes;
        if (errorLine)
            bytes.Assign(line, static_cast<int>(length));
        if (errorLine && vekzolProxyMGR::IsAbortingError(bytes))
        {
            if (m_watchedTag >= 0 && IsTagOpen(m_watchedTag))
                m_watchedRefused = true;
            CloseAllTags();
            DropWaitingLines(nullptr, "the I++ server ended every open command with an error");
            return true;
        }
        if (parts.HasTag() && ((read && line[parts.status] == '%') || errorLine))
        {
            const size_t at = static_cast<size_t>(parts.tag);
            const int tag = vekzolProxyMGR::ParseTag(line + at, length - at);
            const bool error = tag >= 0 && errorLine && vekzolProxyMGR::IsEndingError(bytes);
            if (tag >= 0 && (!errorLine || error))
                CloseTag(tag);
            if (error && tag == m_watchedTag)
                m_watchedRefused = true;
        }
        if (end == nullptr)
            break;
        line = end + 1;
    }
    return false;
}

void OrvaneIPPMGR::ProcessLines(vekIPCommandBuilder& lines, int kind)
{
    HoldLog();
    while (lines.GetLineCount() > 0)
        Process(lines.GetLine(), kind);
    ReleaseLog();
}

void OrvaneIPPMGR::HoldLog()
{
    if (m_owner != nullptr)
        m_owner->HoldLog();
}

void OrvaneIPPMGR::ReleaseLog()
{
    // Bytes leave before rows written now: writing them takes longer. Rows left to the loop's
    // pause leave the bytes to the end of the notification, which writes the whole batch of
    // a trip at once.
    if (m_owner == nullptr || m_owner->WritesRowsAtRelease())
        platform::Socket::SendQueued();
    if (m_owner != nullptr)
        m_owner->ReleaseLog();
}

void OrvaneIPPMGR::Process(const vekString& line, int kind)
{
    if (kind == LINE_FROM_CLIENT)
        HandleClientLine(line);
    else
        HandleServerLine(line);
}

bool OrvaneIPPMGR::RefusesClientLine(const vekString& line, int tag) const
{
    return tag >= 0 && m_plugin != nullptr &&
           (m_plugin->IsOwnTagInUse(tag) || RefusesAbortedTag(line, tag) || IsOperatorRunChange(line, tag));
}

bool OrvaneIPPMGR::RefusesAbortedTag(const vekString& line, int tag) const
{
    // The server may still acknowledge the command a stop aborted under the tag: that could not
    // be told from the acknowledgement of a command sent under it now. A comparator request is
    // answered by the plug-in and never reaches the server.
    return tag >= 0 && m_plugin != nullptr && m_plugin->IsAbortedTagUnanswered(tag) &&
           OrvaneCompareLine::RequestOf(line).IsEmpty();
}

bool OrvaneIPPMGR::IsOperatorRunChange(const vekString& line, int tag) const
{
    return tag >= 0 && !m_ownLine && m_owner != nullptr && m_owner->HasOperatorRun() && m_plugin != nullptr &&
           m_plugin->IsLoaded() && OrvaneCompareLine::ChangesRun(line);
}

void OrvaneIPPMGR::HandleClientLine(const vekString& line)
{
    const int tag = vekzolProxyMGR::ParseTag(line);
    const bool ownTag = tag >= 0 && m_plugin != nullptr && m_plugin->IsOwnTagInUse(tag);
    const bool abortedTag = RefusesAbortedTag(line, tag);
    if (ownTag || abortedTag)
    {
        if (m_owner != nullptr)
            m_owner->LogLine("Received", line);
        if (tag == m_watchedTag)
            m_watchedRefused = true;
        vekString refusal;
        if (ownTag)
        {
            refusal.Format("%05d ! Error(3, 0000, \"Tag\", \"The tag is in use by a command the proxy sent for another "
                           "line; the command was not sent\")\r\n",
                           tag);
            SendToClients(refusal);
            return;
        }
        // Acknowledged and completed as a refusal of the comparator's, so the client waits for nothing more.
        vekString reply;
        reply.Format("%05d &\r\n", tag);
        SendToClients(reply);
        refusal.Format("%05d ! Error(3, 2018, \"Tag %05d still in use at the server: an emergency stop aborted its "
                       "command before the server acknowledged it, and the server has not ended it; send the command "
                       "under another tag\", \"The command was not sent\")\r\n",
                       tag, tag);
        SendToClients(refusal);
        reply.Format("%05d %%\r\n", tag);
        SendToClients(reply);
        return;
    }
    if (IsOperatorRunChange(line, tag))
    {
        RefuseOperatorRunChange(line, tag);
        return;
    }
    if (tag >= 0)
        OpenTag(tag);
    else if (m_lineSender != nullptr)
    {
        // An event command opens no tag; its sender is kept so that the stop can name it.
        const int event = TagKey(line.GetString(), static_cast<size_t>(line.Length()));
        if (event >= 0)
            m_tagSenders[event] = m_lineSender;
    }
    vekStringArray responses;
    vekStringArray messages;
    const vekzolVerdict result = m_plugin != nullptr ? m_plugin->ProcessCommand(line, responses, messages) : vekzolVerdict::Pass;
    if (result == vekzolVerdict::Answered)
    {
        if (m_owner != nullptr)
            m_owner->LogLine("Received", line);
        for (int i = 0; i < responses.GetCount(); ++i)
            SendToClients(responses.GetString(i));
    }
    else
    {
        // A replaced line goes out as every command the plug-in put in its place, in order.
        vekString text;
        if (result == vekzolVerdict::Replaced)
        {
            for (int i = 0; i < responses.GetCount(); ++i)
                text += responses.GetString(i);
        }
        else
            text = line;
        const bool sent = Forward(text);
        if (!sent && tag >= 0)
            CloseTag(tag);
        if (!sent && m_plugin != nullptr)
            m_plugin->OnCommandNotSent();
        if (m_owner != nullptr)
        {
            m_owner->LogLine("Received", line);
            // What the server got in the client's line's place shows under the plug-in's
            // name, each command under the tag it went out with.
            if (result == vekzolVerdict::Replaced && sent)
            {
                for (int i = 0; i < responses.GetCount(); ++i)
                    m_owner->LogLine("Plugin", responses.GetString(i));
            }
        }
    }
    LogMessages(messages);
}

void OrvaneIPPMGR::HandleServerLine(const vekString& line)
{
    // An answer to a further command of a replaced line (a long arc's moves) is one for the
    // client's line.
    const int tag = vekzolProxyMGR::ParseServerTag(line);
    NoteAnswerFor(m_plugin != nullptr ? m_plugin->ClientTagOf(tag) : tag);
    vekStringArray responses;
    vekStringArray messages;
    const vekzolVerdict result = m_plugin != nullptr ? m_plugin->ProcessResponse(line, responses, messages) : vekzolVerdict::Pass;
    // Lines released by a dropped completion go out all the same, never later in place of
    // another line.
    if (responses.GetCount() > 0)
    {
        for (int i = 0; i < responses.GetCount(); ++i)
            SendToClients(responses.GetString(i));
    }
    else if (result != vekzolVerdict::Swallowed)
        SendToClients(line);
    // Further commands of a replaced line go out as those before them complete.
    vekStringArray further;
    if (m_plugin != nullptr && m_plugin->TakeServerLines(further))
    {
        vekString text;
        for (int i = 0; i < further.GetCount(); ++i)
            text += further.GetString(i);
        if (Forward(text) && m_owner != nullptr)
        {
            for (int i = 0; i < further.GetCount(); ++i)
                m_owner->LogLine("Plugin", further.GetString(i));
        }
    }
    LogMessages(messages);
}

void OrvaneIPPMGR::RefuseOperatorRunChange(const vekString& line, int tag)
{
    // Never reached the comparator: the master watch does not follow it.
    if (m_owner != nullptr)
        m_owner->LogLine("Received", line, false);
    if (tag == m_watchedTag)
        m_watchedRefused = true;
    vekString text;
    text.Format("%05d &\r\n", tag);
    SendToClients(text);
    text.Format("%05d ! Error(3, 2008, \"The run was started on the Gage page and is ended there; the command was not "
                "passed on\", \"Machine in Error State\")\r\n",
                tag);
    SendToClients(text);
    text.Format("%05d %%\r\n", tag);
    SendToClients(text);
}

bool OrvaneIPPMGR::Forward(const vekString& text)
{
    if (!m_client.IsConnected())
        return false;
    m_client.Send(text);
    UpdateServerBackPressure();
    return true;
}

void OrvaneIPPMGR::UpdateServerBackPressure()
{
    vekServerSocket* link = m_client.GetFirstSocket();
    const bool over = (link != nullptr && link->GetBytesUnsent() > SERVER_SEND_MARK) ||
                      (IsConnecting() && m_linkWaitBytes > SERVER_SEND_MARK);
    // While the link is being made there is no socket to watch: the clients are read again
    // once it is up (or they are dropped).
    if (over && link != nullptr)
    {
        std::weak_ptr<bool> alive = m_alive;
        link->WatchDrain(SERVER_SEND_MARK, [this, alive] {
            if (!alive.expired())
                UpdateServerBackPressure();
        });
    }
    if (over == m_clientsPaused)
        return;
    m_clientsPaused = over;
    PauseClientReading(over);
}

void OrvaneIPPMGR::PauseClientReading(bool pause)
{
    vekIPServer* server = GetServer();
    if (server == nullptr)
        return;
    vekConnectionManager& connections = server->GetConnections();
    for (int i = 0; i < connections.GetCount(); ++i)
    {
        if (vekClientSocket* socket = connections.GetAt(i)->GetSocket())
            socket->PauseReading(pause);
    }
}

void OrvaneIPPMGR::InstallClientHandler()
{
    vekIPServer* server = GetServer();
    if (server == nullptr || server->GetPacketHandler() == m_clientHandler.get())
        return;
    server->SetPacketHandler(m_clientHandler.get());
    // What clients sent while nobody read them is told again.
    vekConnectionManager& connections = server->GetConnections();
    for (int i = 0; i < connections.GetCount(); ++i)
    {
        if (vekClientSocket* socket = connections.GetAt(i)->GetSocket())
            socket->EnableNotifications(true);
    }
}

void OrvaneIPPMGR::RemoveClientHandler()
{
    vekIPServer* server = GetServer();
    if (server != nullptr && server->GetPacketHandler() == m_clientHandler.get())
        server->SetPacketHandler(nullptr);
    m_clientHandler->Clear();
}

void OrvaneIPPMGR::LogMessages(const vekStringArray& messages)
{
    if (m_owner == nullptr)
        return;
    for (int i = 0; i < messages.GetCount(); ++i)
        m_owner->LogLine("Plugin", messages.GetString(i));
}

void OrvaneIPPMGR::LogSentLines(const vekString& lines)
{
    if (m_owner == nullptr)
        return;
    const std::string_view text(lines.GetString(), static_cast<size_t>(lines.Length()));
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        m_owner->LogLine("Sent", vekString(std::string(text.substr(start, end - start)).c_str()));
        start = end;
    }
}
