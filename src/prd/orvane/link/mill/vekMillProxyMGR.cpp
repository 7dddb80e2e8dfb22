#include "vekMillProxyMGR.h"

#include "OrvaneMillInterface.h"
#include "vekCallbackInfo.h"
#include "vekClientSocket.h"
#include "vekConnection.h"
#include "vekConfig.h"
#include "vekIPPDMEClient.h"
#include "vekIPServer.h"
#include "vekMillPktHDLR.h"
#include "vekMillServerInterface.h"
#include "vekIPPRxTagHandler.h"
#include "vekSocket.h"

#include "vekMillSiemensMCInterpreter.h"
#include <vector>

#include "plMessageLoop.h"
#include "plTimer.h"

#include "plClock.h"
#include "plTimer.h"

#include <algorithm>
#include <optional>

vekMillProxyMGR::vekMillProxyMGR(vekIPServer* server, OrvaneIFEventMGR* eventMGR, OrvaneMillInterface* owner)
    : vekIPServerProxyMGR(server), m_eventMGR(eventMGR), m_owner(owner)
{
}

vekMillProxyMGR::~vekMillProxyMGR()
{
    m_waitingTimer.reset();
    m_silenceTimer.reset();
    LetGo(true);
    if (GetServer() != nullptr && m_packetHandler != nullptr && GetServer()->GetPacketHandler() == m_packetHandler.get())
        GetServer()->SetPacketHandler(nullptr);
}

void vekMillProxyMGR::LogError(const vekString& text)
{
    if (m_owner != nullptr)
        m_owner->LogError("%s", text.GetString());
}

bool vekMillProxyMGR::ConnectServer()
{
    // A new server interface counts its lines' keys anew: the lines sent to the last are gone.
    m_sentLines.clear();
    m_stoppedLines.clear();
    m_positionTag = 0;
    m_serverInterface.reset();
    LetGo(true);
    const vekConfig config;
    const vekString host = config.ReadSectionString("Mill", "HOST", "127.0.0.1");
    m_serverInterface = std::make_unique<vekMillServerInterface>(host, m_eventMGR, m_owner);
    if (GetServer() != nullptr && m_packetHandler != nullptr && GetServer()->GetPacketHandler() == m_packetHandler.get())
        GetServer()->SetPacketHandler(nullptr);
    const int port = config.ReadSectionInt("Mill", "PORT", DEFAULT_PORT);
    const double interval = config.ReadSectionDouble("Mill", "RETRYINTERVAL", 1.0);
    const int retries = config.ReadSectionInt("Mill", "RETRY", 1);
    m_connected = m_serverInterface->Initialise(true, retries, interval, true, port, 0);
    // The clients are read once the link is up: what they send while it is being made
    // waits in their sockets, and is told again now.
    if (GetServer() != nullptr)
    {
        if (m_packetHandler == nullptr)
            m_packetHandler = std::make_unique<vekMillPktHDLR>(this);
        GetServer()->SetPacketHandler(m_packetHandler.get());
        vekConnectionManager& connections = GetServer()->GetConnections();
        for (int i = 0; i < connections.GetCount(); ++i)
        {
            if (vekClientSocket* socket = connections.GetAt(i)->GetSocket())
                socket->EnableNotifications(true);
        }
    }
    return m_connected;
}

void vekMillProxyMGR::OnClientConnected()
{
    ReportStatus(STATUS_CLIENT_CONNECTED);
    if (m_connected)
        return;
    ReportStatus(STATUS_TRYING_TO_CONNECT);
    if (!ConnectServer())
    {
        ReportStatus(STATUS_FAILED_TO_CONNECT);
        OnServerDisconnected();
    }
}

bool vekMillProxyMGR::IsLinkUp()
{
    // A downstream connection that closed under the link is the server's loss: the link
    // learns it now (code 170), before the line is refused.
    if (m_connected && m_serverInterface != nullptr && !IsServerConnected())
    {
        LogError("The I++ server has closed the connection");
        m_serverInterface->OnServerDisconnected();
        m_connected = false;
    }
    return m_serverInterface != nullptr && m_connected && m_serverInterface->IsSessionOpen();
}

void vekMillProxyMGR::SendToServer(const vekString& line)
{
    if (!IsLinkUp())
    {
        const vekString text = vekIPCommandBuilder::WithoutLineEnd(line);
        LogError(vekString("The line \"") + text + "\" was not processed: the Mill link is not connected to a server");
        m_lastKey = 0;
        return;
    }
    m_lastKey = m_serverInterface->ProcessLine(line);
}

void vekMillProxyMGR::ReportStatus(int code)
{
    if (m_owner != nullptr)
        m_owner->LogMessage("%s", GetStatusText(code));
}

void vekMillProxyMGR::OnClientData(const vekString& text)
{
    m_lineAssembler.Add(text);
    while (m_lineAssembler.GetLineCount() > 0)
        ProcessClientLine(m_lineAssembler.GetLine());
    if (m_lineAssembler.HasOverflowed())
    {
        LogError("A line longer than the limit without its end was discarded");
        m_lineAssembler.Reset();
    }
}

void vekMillProxyMGR::OnServerData(const vekString& text)
{
}

void vekMillProxyMGR::OnServerDisconnected()
{
    // The lines open at the server when it went never report their end: each client hears
    // which of its lines were cut off and why. Their refusals can no longer come back.
    DropCompletedLines();
    if (m_connected)
        TellStoppedLines(m_sentLines, "the I++ server closed the connection", false);
    m_sentLines.clear();
    m_stoppedLines.clear();
    m_connected = false;
    ScheduleDrained();
}

bool vekMillProxyMGR::IsServerConnected() const
{
    return m_serverInterface != nullptr && m_serverInterface->GetCommandManager().GetClient() != nullptr &&
           m_serverInterface->GetCommandManager().GetClient()->IsConnected();
}

void vekMillProxyMGR::DisconnectServer()
{
    // The clients hear of it as of a Stop: which line was stopped on its way to the machine,
    // which lines were dropped unsent, and why. Its refusals can no longer come back.
    StopClientLines("the link was disconnected");
    m_stoppedLines.clear();
    if (m_connected && m_serverInterface != nullptr)
    {
        const int tag = m_serverInterface->IsBusy() ? m_serverInterface->SendAbort() : -1;
        if (tag >= 0)
        {
            // A server that has stopped answering must not hold the window: the interface
            // waits beside it for the AbortE's completion, reporting to nobody.
            LetGo(true);
            m_serverInterface->Detach();
            m_leaving = std::move(m_serverInterface);
            m_leavingTag = tag;
            m_leavingSince = platform::Clock::TickCount();
            m_leavingTimer = std::make_unique<platform::Timer>();
            m_leavingTimer->Start(50, [this] { LetGo(false); });
        }
        m_serverInterface.reset();
        m_connected = false;
    }
    OnServerDisconnected();
}

void vekMillProxyMGR::LetGo(bool wait)
{
    if (m_leaving == nullptr)
        return;
    vekIPPRxCommandMGR& commands = m_leaving->GetCommandManager();
    const uint32_t elapsed = platform::Clock::TickCount() - m_leavingSince;
    const bool timeUp = elapsed >= static_cast<uint32_t>(ABORT_WAIT_MS);
    if (wait && !timeUp && commands.GetClient() != nullptr && commands.GetClient()->IsConnected())
    {
        commands.SetWaitLimit(static_cast<int>(static_cast<uint32_t>(ABORT_WAIT_MS) - elapsed));
        commands.WaitForCompletion(m_leavingTag, true);
    }
    vekIPPRxTaggedEntry* entry = nullptr;
    const bool pending = commands.GetClient() != nullptr && commands.GetClient()->IsConnected() &&
                         commands.GetEntries().FindByTag(vekIPPRxTagHandler::MakeTagText(m_leavingTag, true), entry);
    if (!wait && pending && !timeUp)
    {
        m_leavingTimer->Start(50, [this] { LetGo(false); });
        return;
    }
    if (m_leavingTimer != nullptr)
        m_leavingTimer->Stop();
    m_leaving.reset();
    m_leavingTag = -1;
}

void vekMillProxyMGR::ProcessClientLine(const vekString& line)
{
    SendToServer(line);
    ReportProgress();
}

void vekMillProxyMGR::ReportProgress()
{
    if (m_owner != nullptr)
    {
        vekCallbackInfo progress(OrvaneInterface::CODE_PROGRESS, nullptr);
        m_owner->NotifyCallback(progress);
    }
}

void vekMillProxyMGR::ReportClientFault(vekSocket* client, const char* what)
{
    vekString text("The client ");
    if (client != nullptr)
        text += client->Describe();
    text += " ";
    text += what;
    LogError(text);
}

void vekMillProxyMGR::OnClientLine(vekSocket* client, const vekString& line)
{
    m_waitingLines.push_back(ClientLine{client, ++m_lineCounts[client], line, 0});
    ScheduleWaitingLine(0);
}

void vekMillProxyMGR::TellClient(const vekSocket* client, const vekString& text)
{
    vekConnection* connection = GetServer() != nullptr ? GetServer()->GetConnections().FindBySocket(client) : nullptr;
    if (connection == nullptr || connection->GetSocket() == nullptr)
        return;
    int error = 0;
    connection->GetSocket()->SendText(ErrorLine(text), error);
}

vekString vekMillProxyMGR::ErrorLine(const vekString& text)
{
    vekString line("! ");
    line += text;
    line.RemoveChars("\r\n");
    line += "\r\n";
    return line;
}

void vekMillProxyMGR::RefuseLine(const ClientLine& line, const vekString& why)
{
    const vekString text = vekIPCommandBuilder::WithoutLineEnd(line.text);
    vekString told;
    told.Format("line %d (\"%s\") was refused: %s", line.number, text.GetString(), why.GetString());
    LogError(vekString("The client's ") + told);
    TellClient(line.client, told);
}

bool vekMillProxyMGR::OnMachineError(int severity, const vekString& text, int tag)
{
    if (m_serverInterface == nullptr)
        return false;
    // The machine's stopping error ends the link's question where it stands: no answer comes
    // for it once the error has taken its place, so the next line asks again.
    if (severity >= 2)
        m_positionTag = 0;
    if (severity >= 2 && TakeStoppedLineError(text, tag))
        return true;
    if (m_sentLines.empty() && m_waitingLines.empty())
        return false;
    // The refused command's line, else (a server error) the oldest line still open.
    const int key = tag >= 0 ? m_serverInterface->GetLineOfTag(tag) : 0;
    const ClientLine* refused = nullptr;
    for (const ClientLine& line : m_sentLines)
        if (key != 0 && line.key == key)
            refused = &line;
    if (refused == nullptr && key == 0)
    {
        const std::optional<ClientLine> last =
            m_sentLines.empty() ? std::nullopt : std::optional<ClientLine>(m_sentLines.back());
        DropCompletedLines();
        if (!m_sentLines.empty())
            refused = &m_sentLines.front();
        else if (severity >= 2)
            return StopBetweenLines(last, text);
    }
    if (refused == nullptr)
        return false;
    const ClientLine line = *refused;
    if (severity < 2)
    {
        // A warning: the lines go on and nothing is cleared. Clearing would wait for the
        // machine's queue on the window's thread, and a refusal told meanwhile would be lost.
        const vekString warned = vekIPCommandBuilder::WithoutLineEnd(line.text);
        vekString logged;
        logged.Format("The machine warned at the client's line %d (\"%s\"): %s; its lines go on", line.number,
                      warned.GetString(), text.GetString());
        if (m_owner != nullptr)
            m_owner->LogWarning("%s", logged.GetString());
        return true;
    }
    // What went ahead of the machine is aborted; the rest is never sent.
    // The refused client hears of its own lines; another client's open lines, aborted too,
    // are told to that client.
    std::vector<int> ahead;
    std::deque<ClientLine> others;
    for (const ClientLine& sent : m_sentLines)
    {
        if (!m_serverInterface->IsLineOpen(sent.key))
            continue;
        if (sent.client != line.client)
            others.push_back(sent);
        else if (sent.key > line.key)
            ahead.push_back(sent.number);
    }
    if (m_serverInterface->GetOpenCount() > 0 || m_serverInterface->GetQueuedCount() > 0)
        m_serverInterface->SendAbort();
    m_sentLines.clear();
    AskPositionAgain();
    TellStoppedLines(others, "the machine refused another client's line");
    const vekString lineText = vekIPCommandBuilder::WithoutLineEnd(line.text);
    vekString told;
    told.Format("line %d (\"%s\") was refused by the machine: %s; the lines after it were stopped", line.number,
                lineText.GetString(), text.GetString());
    if (!ahead.empty())
    {
        vekString gone;
        if (ahead.size() == 1)
            gone.Format(" (line %d had gone to the machine and was aborted)", ahead.front());
        else
            gone.Format(" (lines %d to %d had gone to the machine and were aborted)", ahead.front(), ahead.back());
        told += gone;
    }
    told += " and the error stands until the operator clears it";
    LogError(vekString("The client's ") + told);
    TellClient(line.client, told);
    DropWaitingLines("the machine refused a client's line");
    return true;
}

bool vekMillProxyMGR::StopBetweenLines(const std::optional<ClientLine>& last, const vekString& text)
{
    // The machine stopped after a client's last line completed and before its next: that client,
    // still connected, or lines still waiting, are fed no more and the error stands.
    const bool connected = last.has_value() && GetServer() != nullptr &&
                           GetServer()->GetConnections().FindBySocket(last->client) != nullptr;
    if (!connected && m_waitingLines.empty())
        return false;
    if (connected)
    {
        const vekString lineText = vekIPCommandBuilder::WithoutLineEnd(last->text);
        vekString told;
        told.Format("the machine stopped in error after line %d (\"%s\") had completed: %s; the lines after it "
                    "were stopped and the error stands until the operator clears it",
                    last->number, lineText.GetString(), text.GetString());
        LogError(vekString("The client's ") + told);
        TellClient(last->client, told);
    }
    m_sentLines.clear();
    AskPositionAgain();
    DropWaitingLines("the machine stopped in error");
    return true;
}

void vekMillProxyMGR::OnCommandCompleted()
{
    if (!m_waitingLines.empty())
        ScheduleWaitingLine(0);
    ScheduleDrained();
}

void vekMillProxyMGR::DropCompletedLines()
{
    while (!m_sentLines.empty() &&
           (m_serverInterface == nullptr || !m_serverInterface->IsLineOpen(m_sentLines.front().key)))
        m_sentLines.pop_front();
}

vekString vekMillProxyMGR::DescribeClientLineGoing()
{
    DropCompletedLines();
    const ClientLine* line = !m_sentLines.empty()      ? &m_sentLines.front()
                             : !m_waitingLines.empty() ? &m_waitingLines.front()
                                                       : nullptr;
    vekString described;
    if (line == nullptr)
        return described;
    const vekString text = vekIPCommandBuilder::WithoutLineEnd(line->text);
    described.Format("line %d (\"%s\")", line->number, text.GetString());
    return described;
}

bool vekMillProxyMGR::StopClientLines(const char* reason)
{
    DropCompletedLines();
    if (m_sentLines.empty() && m_waitingLines.empty())
        return false;
    if (m_serverInterface != nullptr)
    {
        m_serverInterface->DropQueued();
        // The question where the machine stands, still open, is aborted with the lines: a
        // machine that never answers it holds no later line.
        const bool asking = m_positionTag != 0 && m_serverInterface->IsCommandPending(m_positionTag);
        if (m_serverInterface->IsSessionOpen() && (m_serverInterface->GetOpenCount() > 0 || asking))
            m_serverInterface->SendAbort();
    }
    TellStoppedLines(m_sentLines, reason);
    m_stoppedLines = std::move(m_sentLines);
    m_sentLines.clear();
    AskPositionAgain();
    DropWaitingLines(reason);
    return true;
}

void vekMillProxyMGR::TellStoppedLines(const std::deque<ClientLine>& lines, const char* reason, bool aborted)
{
    // Each client hears once which of its lines were stopped on their way to the machine.
    std::vector<const vekSocket*> told;
    for (const ClientLine& line : lines)
    {
        if (std::find(told.begin(), told.end(), line.client) != told.end())
            continue;
        told.push_back(line.client);
        int last = line.number;
        for (const ClientLine& later : lines)
            if (later.client == line.client)
                last = later.number;
        const vekString text = vekIPCommandBuilder::WithoutLineEnd(line.text);
        vekString message;
        const char* outcome = aborted ? "was aborted" : "may not have run to its end";
        if (last == line.number)
            message.Format("line %d (\"%s\") was stopped: %s; what it had sent to the machine %s", line.number,
                           text.GetString(), reason, outcome);
        else
            message.Format("lines %d (\"%s\") to %d were stopped: %s; what they had sent to the machine %s",
                           line.number, text.GetString(), last, reason, outcome);
        LogError(vekString("The client's ") + message);
        TellClient(line.client, message);
    }
}

bool vekMillProxyMGR::TakeStoppedLineError(const vekString& text, int tag)
{
    const int key = tag >= 0 ? m_serverInterface->GetLineOfTag(tag) : 0;
    // A server error is the oldest stopped line's that is still open.
    if (key == 0)
        while (!m_stoppedLines.empty() && !m_serverInterface->IsLineOpen(m_stoppedLines.front().key))
            m_stoppedLines.pop_front();
    const ClientLine* refused = key == 0 && !m_stoppedLines.empty() ? &m_stoppedLines.front() : nullptr;
    for (const ClientLine& line : m_stoppedLines)
        if (key != 0 && line.key == key)
            refused = &line;
    if (refused == nullptr)
        return false;
    const vekString lineText = vekIPCommandBuilder::WithoutLineEnd(refused->text);
    vekString logged;
    logged.Format("The machine refused the client's line %d (\"%s\"), stopped before: %s; the error was left standing",
                  refused->number, lineText.GetString(), text.GetString());
    LogError(logged);
    m_stoppedLines.clear();
    return true;
}

void vekMillProxyMGR::ScheduleWaitingLine(int milliseconds)
{
    if (!m_waitingTimer)
        m_waitingTimer = std::make_unique<platform::Timer>();
    if (!m_waitingTimer->IsActive())
        m_waitingTimer->Start(milliseconds, [this] { ServeWaitingLine(); });
}

void vekMillProxyMGR::ServeWaitingLine()
{
    if (m_waitingLines.empty())
        return;
    if (vekMillSiemensMCInterpreter::IsProgramStopping())
    {
        DropWaitingLines("the program is stopping");
        return;
    }
    // The script still ends the line before: looked at again shortly, the window working meanwhile.
    constexpr int kReadyPollMilliseconds = 10;
    if (m_serverInterface != nullptr && !m_serverInterface->GetInterpreter().IsReady())
    {
        ScheduleWaitingLine(kReadyPollMilliseconds);
        return;
    }
    const ClientLine line = m_waitingLines.front();
    // A program run's moves are never mixed with a client's; a standing error stops them all,
    // and so does a stop whose AbortE the machine has still to answer.
    const bool stopping = m_serverInterface != nullptr && m_serverInterface->IsAborting();
    if (m_owner != nullptr && (m_owner->IsRunning() || m_owner->IsErrorHeld() || stopping))
    {
        m_waitingLines.pop_front();
        RefuseLine(line, vekString(m_owner->IsRunning()     ? "a program is running on the Mill panel"
                                   : m_owner->IsErrorHeld() ? "the machine's error stands until the operator clears it"
                                                            : "the machine is stopping (its AbortE is still open)"));
        if (!m_waitingLines.empty())
            ScheduleWaitingLine(0);
        ScheduleDrained();
        return;
    }
    // A link without its server sends nothing: the line is logged as not processed, and the
    // client hears which line and why.
    if (!IsLinkUp())
    {
        m_waitingLines.pop_front();
        SendToServer(line.text);
        const vekString text = vekIPCommandBuilder::WithoutLineEnd(line.text);
        vekString told;
        told.Format("line %d (\"%s\") was refused: the Mill link is not connected to a server", line.number,
                    text.GetString());
        TellClient(line.client, told);
        if (!m_waitingLines.empty())
            ScheduleWaitingLine(0);
        ScheduleDrained();
        return;
    }
    if (!TakeStandingPosition())
    {
        ScheduleWaitingLine(kReadyPollMilliseconds);
        return;
    }
    // The machine has its window of commands: the line waits for room.
    if (m_serverInterface != nullptr && !m_serverInterface->CanTakeLine())
    {
        ScheduleWaitingLine(kReadyPollMilliseconds);
        return;
    }
    m_waitingLines.pop_front();
    DropCompletedLines();
    SendToServer(line.text);
    // A line that sent nothing for a failure of its own (the script did not convert it, or died on
    // it): the client that fed it hears which and why. A failure of an earlier line's END blocks
    // comes with the next line; it is logged, never told to whoever sent that next line.
    const vekString failure = m_lastKey == 0 && m_serverInterface != nullptr
                                  ? m_serverInterface->GetInterpreter().GetLineFailure()
                                  : vekString();
    if (!failure.IsEmpty())
    {
        const vekString text = vekIPCommandBuilder::WithoutLineEnd(line.text);
        vekString told;
        told.Format("line %d (\"%s\"): ", line.number, text.GetString());
        TellClient(line.client, told + failure);
    }
    // Remembered before the window handles its messages: the machine's refusal of the line
    // may be among them.
    if (m_lastKey != 0)
        m_sentLines.push_back(ClientLine{line.client, line.number, line.text, m_lastKey});
    // This manager may be gone after the window's messages.
    const std::weak_ptr<bool> alive = m_alive;
    ReportProgress();
    if (alive.expired())
        return;
    if (!m_waitingLines.empty())
        ScheduleWaitingLine(0);
    ScheduleDrained();
}

bool vekMillProxyMGR::TakeStandingPosition()
{
    if (!m_positionStale || m_serverInterface == nullptr || !m_serverInterface->IsSessionOpen())
        return true;
    if (m_positionTag != 0)
    {
        if (m_serverInterface->IsCommandPending(m_positionTag))
            return false;
        m_positionTag = 0;
        m_positionStale = false;
        m_serverInterface->TakeMachinePosition();
        return true;
    }
    // What the stop left open ends first, so the answer is where the machine came to rest.
    if (m_serverInterface->GetOpenCount() > 0)
        return false;
    m_positionTag = m_serverInterface->AskPosition();
    // Nothing could be asked: the line goes from the tracked position, as before any stop.
    return m_positionTag == 0;
}

void vekMillProxyMGR::AskPositionAgain()
{
    m_positionStale = true;
    m_positionTag = 0;
}

void vekMillProxyMGR::DropWaitingLines(const char* reason)
{
    const size_t dropped = m_waitingLines.size();
    // Each client hears of its first line dropped, once.
    std::vector<const vekSocket*> told;
    for (const ClientLine& line : m_waitingLines)
    {
        if (std::find(told.begin(), told.end(), line.client) != told.end())
            continue;
        told.push_back(line.client);
        const vekString text = vekIPCommandBuilder::WithoutLineEnd(line.text);
        vekString message;
        message.Format("line %d (\"%s\") and the lines after it were dropped unsent: %s", line.number, text.GetString(),
                       reason);
        TellClient(line.client, message);
    }
    m_waitingLines.clear();
    ScheduleDrained();
    if (dropped == 0)
        return;
    vekString text;
    text.Format("%zu client line%s waiting for the machine script %s dropped unsent: %s", dropped, dropped == 1 ? "" : "s",
                dropped == 1 ? "was" : "were", reason);
    LogError(text);
}

void vekMillProxyMGR::OnClientOverflow(vekSocket* client)
{
    ReportClientFault(client, "sent a line longer than the limit without its end; the client was dropped");
}

void vekMillProxyMGR::OnClientReceiveFault(vekSocket* client, int error)
{
    vekString reason("could not be read (");
    reason += platform::Socket::GetErrorText(error).c_str();
    reason += ")";
    ReportClientFault(client, reason.GetString());
}

void vekMillProxyMGR::OnClientBatch(bool)
{
}

bool vekMillProxyMGR::OnClientFinished(vekClientSocket* client)
{
    char next = 0;
    if (client == nullptr || m_packetHandler == nullptr)
        return false;
    if (client->Receive(&next, 1, true) <= 0)
    {
        if (!HasLinesOf(client))
            return false;
        m_drainingClients.push_back(client);
        WatchDrainingClients();
        return true;
    }
    if (std::find(m_finishedClients.begin(), m_finishedClients.end(), client) == m_finishedClients.end())
        m_finishedClients.push_back(client);
    if (m_finishTimer == nullptr)
        m_finishTimer = std::make_unique<platform::Timer>();
    m_finishTimer->Start(0, [this] { ReadFinishedClients(); });
    return true;
}

void vekMillProxyMGR::ReadFinishedClients()
{
    vekIPServer* server = GetServer();
    for (size_t i = 0; i < m_finishedClients.size();)
    {
        vekClientSocket* client = m_finishedClients[i];
        if (server == nullptr || m_packetHandler == nullptr || server->GetConnections().FindBySocket(client) == nullptr)
        {
            m_finishedClients.erase(m_finishedClients.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bool rest = true;
        for (int taken = 0; taken < FINISHED_RECEIVES_PER_TURN && rest; ++taken)
            rest = !m_packetHandler->OnReceive(client).IsEmpty() && server->GetConnections().FindBySocket(client) != nullptr;
        if (rest)
        {
            ++i;
            continue;
        }
        m_finishedClients.erase(m_finishedClients.begin() + static_cast<std::ptrdiff_t>(i));
        if (server->GetConnections().FindBySocket(client) != nullptr)
            m_drainingClients.push_back(client);
    }
    if (!m_finishedClients.empty())
        m_finishTimer->Start(0, [this] { ReadFinishedClients(); });
    CloseDrainedClients();
    WatchDrainingClients();
}

bool vekMillProxyMGR::HasLinesOf(const vekSocket* client)
{
    return HasWaitingLines(client) || CountOpenLines(client) > 0;
}

bool vekMillProxyMGR::HasWaitingLines(const vekSocket* client) const
{
    return std::any_of(m_waitingLines.begin(), m_waitingLines.end(),
                       [client](const ClientLine& line) { return line.client == client; });
}

size_t vekMillProxyMGR::CountOpenLines(const vekSocket* client)
{
    size_t open = 0;
    for (const ClientLine& line : m_sentLines)
        if (line.client == client && m_serverInterface != nullptr && m_serverInterface->IsLineOpen(line.key))
            ++open;
    return open;
}

void vekMillProxyMGR::WatchDrainingClients()
{
    if (m_drainingClients.empty())
        return;
    if (m_silenceTimer == nullptr)
        m_silenceTimer = std::make_unique<platform::Timer>();
    if (!m_silenceTimer->IsActive())
        m_silenceTimer->Start(SILENCE_CHECK_MILLISECONDS, [this] { EndSilentClients(); });
}

void vekMillProxyMGR::EndSilentClients()
{
    vekIPServer* server = GetServer();
    const uint64_t now = platform::Clock::TickCount64();
    std::erase_if(m_heard,
                  [this](const auto& entry) {
                      return std::find(m_drainingClients.begin(), m_drainingClients.end(), entry.first) ==
                             m_drainingClients.end();
                  });
    std::vector<vekClientSocket*> silent;
    for (vekClientSocket* client : m_drainingClients)
    {
        const size_t open = CountOpenLines(client);
        Heard& heard = m_heard.try_emplace(client, Heard{now, open}).first->second;
        // A line completed, or lines still waiting their turn: the machine works for it.
        if (open != heard.open || HasWaitingLines(client))
            heard = Heard{now, open};
        else if (now - heard.at < static_cast<uint64_t>(SILENT_CLIENT_MILLISECONDS))
            continue;
        // A client that took bytes since it finished (or its last wait) has not closed its end:
        // it waits once more.
        else if (client->HasTakenSincePeerEnd())
            heard.at = now;
        else
            silent.push_back(client);
    }
    for (vekClientSocket* client : silent)
    {
        std::erase(m_drainingClients, client);
        m_heard.erase(client);
        if (server == nullptr || server->GetConnections().FindBySocket(client) == nullptr)
            continue;
        // Its open lines are remembered as stopped: a later refusal of one stands, named.
        vekString named;
        for (auto line = m_sentLines.begin(); line != m_sentLines.end();)
        {
            if (line->client != client)
            {
                ++line;
                continue;
            }
            if (named.IsEmpty())
            {
                const vekString text = vekIPCommandBuilder::WithoutLineEnd(line->text);
                named.Format("line %d (\"%s\")", line->number, text.GetString());
            }
            m_stoppedLines.push_back(*line);
            line = m_sentLines.erase(line);
        }
        vekString told;
        told.Format("the client sends no more and nothing came from the machine for %d s for its %s; it was closed "
                    "and its port serves the next client",
                    SILENT_CLIENT_MILLISECONDS / 1000, named.GetString());
        LogError(vekString("The client ") + client->Describe() + ": " + told);
        TellClient(client, told);
        server->OnConnectionClosed(client->Describe());
    }
    WatchDrainingClients();
}

void vekMillProxyMGR::ScheduleDrained()
{
    if (m_drainingClients.empty())
        return;
    if (m_drainTimer == nullptr)
        m_drainTimer = std::make_unique<platform::Timer>();
    if (!m_drainTimer->IsActive())
        m_drainTimer->Start(0, [this] { CloseDrainedClients(); });
}

void vekMillProxyMGR::CloseDrainedClients()
{
    vekIPServer* server = GetServer();
    for (size_t i = 0; i < m_drainingClients.size();)
    {
        vekClientSocket* client = m_drainingClients[i];
        const bool present = server != nullptr && server->GetConnections().FindBySocket(client) != nullptr;
        if (present && HasLinesOf(client))
        {
            ++i;
            continue;
        }
        m_drainingClients.erase(m_drainingClients.begin() + static_cast<std::ptrdiff_t>(i));
        if (present)
            server->OnConnectionClosed(client->Describe());
    }
}

void vekMillProxyMGR::OnClientRemoved(const vekString& description)
{
    // A client gone: a later one at the same address counts its lines from 1, and is not
    // taken for one draining.
    for (auto at = m_lineCounts.begin(); at != m_lineCounts.end();)
    {
        const bool gone = GetServer() == nullptr || GetServer()->GetConnections().FindBySocket(at->first) == nullptr;
        at = gone ? m_lineCounts.erase(at) : std::next(at);
    }
    std::erase_if(m_drainingClients, [this](const vekClientSocket* client)
                  { return GetServer() == nullptr || GetServer()->GetConnections().FindBySocket(client) == nullptr; });
    if (m_packetHandler != nullptr)
    {
        const vekString rest = m_packetHandler->ForgetGoneClients();
        if (!rest.IsEmpty())
        {
            const vekString text = vekIPCommandBuilder::WithoutLineEnd(rest);
            LogError(vekString("The client ") + description + " left with an unfinished line that was not processed: \"" +
                     text + "\"");
        }
    }
    // The next client's lines wait for the END blocks of those that left no longer than a stop.
    if (m_serverInterface != nullptr && !IsClientConnected())
        m_serverInterface->GetInterpreter().ClientsLeft();
}
