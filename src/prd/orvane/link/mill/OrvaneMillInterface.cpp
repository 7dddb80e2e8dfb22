#include "OrvaneMillInterface.h"

#include "OrvaneLogIF.h"
#include "vekCallbackInfo.h"
#include "vekCommandWindowEntry.h"
#include "vekConfig.h"
#include "vekCoordinateSystem.h"
#include "vekDBCoordinateSystem.h"
#include "vekDoubleArray.h"
#include "vekFileName.h"
#include "vekIPPRxGotoCmd.h"
#include "vekIPProxyMGR.h"
#include "vekIPServer.h"
#include "vekIppRxError.h"
#include "vekIppRxErrorPTR.h"
#include "vekMillEventHDLR.h"
#include "vekMillProxyMGR.h"
#include "vekMillServerInterface.h"
#include "vekMillSiemensMCInterpreter.h"
#include "vekMove.h"
#include "vekUtils.h"

namespace
{

// Sets a flag for the guard's life and puts back what it was.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = m_saved; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

} // namespace

OrvaneMillInterface::OrvaneMillInterface(const char* name, int manual, vekProgressBase* progress, vekIPServer* server)
    : OrvaneInterface(name, manual), m_server(server), m_run(*this, progress)
{
}

OrvaneMillInterface::~OrvaneMillInterface()
{
    StopRun();
    if (IsPolling())
    {
        // The clients hear which of their lines were stopped before their connections close.
        if (m_proxyMGR != nullptr)
            m_proxyMGR->StopClientLines("the program is stopping");
    }
    // Clients still waiting for their port learn it too, before the listeners close and reset them.
    TellWaitingClients("the program is stopping");
    if (IsPolling())
    {
        if (m_server != nullptr)
            m_server->Stop("Exiting");
        Disconnect();
    }
    m_proxyMGR.reset();
    m_eventHandler.SetInterface(nullptr);
}

void OrvaneMillInterface::Start()
{
    LogMessage("Created IPlusPlus");
    m_eventHandler.SetInterface(this);
    GetEventMGR().AddHandler(&m_eventHandler);
    m_proxyMGR = std::make_unique<vekMillProxyMGR>(m_server, &GetEventMGR(), this);
}

vekMillServerInterface* OrvaneMillInterface::GetServerInterface() const
{
    return m_proxyMGR != nullptr ? m_proxyMGR->GetServerInterface() : nullptr;
}

void OrvaneMillInterface::OnUpdateConnect(OrvaneCommandUI& ui)
{
    OrvaneInterface::OnUpdateConnect(ui);
    ui.enabled = ui.enabled && !m_running;
}

bool OrvaneMillInterface::RefuseWhileRunning(const char* what)
{
    if (!m_running)
        return false;
    LogWarning("A program is running: %s was refused; stop the run first", what);
    return true;
}

bool OrvaneMillInterface::RefuseWhileFed(const char* what)
{
    if (RefuseWhileRunning(what))
        return true;
    const vekString going = m_proxyMGR != nullptr ? m_proxyMGR->DescribeClientLineGoing() : vekString();
    if (going.IsEmpty())
        return false;
    LogWarning(
        "A G-code client's lines are still going to the machine (its %s): %s was refused; give it again once they "
        "have ended",
        going.GetString(), what);
    return true;
}

void OrvaneMillInterface::ReleaseHeldError()
{
    // Given while the stop's AbortE is still open, the command releases its answer before it
    // comes: a run started now must still hear the machine's refusals.
    vekMillServerInterface* aborting = GetServerInterface();
    m_abortReleased = aborting != nullptr && aborting->IsAborting();
    if (!m_errorHeld)
        return;
    m_errorHeld = false;
    if (vekMillServerInterface* serverInterface = GetServerInterface())
        serverInterface->ClearErrorsAhead();
}

void OrvaneMillInterface::OnConnect()
{
    if (RefuseWhileRunning("Connect"))
        return;
    ReleaseHeldError();
    // Unticked while connected: the server's connection and the listener stay, but the clients'
    // lines stop as at any stop: what they sent to the machine is aborted, the lines waiting are
    // dropped, and each client is told which of its lines were stopped and why.
    if (IsPolling())
    {
        StopPolling();
        if (m_proxyMGR != nullptr)
            m_proxyMGR->StopClientLines("File > Connect was unticked");
        TellWaitingClients("File > Connect was unticked");
        return;
    }
    if (m_proxyMGR == nullptr)
        return;
    m_proxyMGR->ReportStatus(vekIPProxyMGR::STATUS_TRYING_TO_CONNECT);
    m_connected = m_proxyMGR->ConnectServer();
    if (!m_connected)
    {
        m_proxyMGR->ReportStatus(vekIPProxyMGR::STATUS_FAILED_TO_CONNECT);
        m_proxyMGR->OnServerDisconnected();
        return;
    }
    m_proxyMGR->ReportStatus(vekIPProxyMGR::STATUS_CONNECTED);
    const vekConfig config;
    StartPolling(config.ReadSectionInt("Mill", "PollTime", DEFAULT_POLL_TIME));
    vekMillServerInterface* serverInterface = GetServerInterface();
    serverInterface->EnumCoordSystems();
    serverInterface->SetMoveReports(true);
}

void OrvaneMillInterface::Disconnect()
{
    StopPolling();
    StopRun();
    m_errorHeld = false;
    m_connected = false;
    if (m_proxyMGR != nullptr)
        m_proxyMGR->DisconnectServer();
    TellWaitingClients("the link was disconnected");
}

void OrvaneMillInterface::TellWaitingClients(const char* reason)
{
    if (m_server == nullptr)
        return;
    vekString told;
    told.Format("the lines you sent while you waited for the port were not sent to the machine: %s", reason);
    for (const vekIPServer::WaitingClient& client : m_server->TellWaitingClients(vekMillProxyMGR::ErrorLine(told)))
        LogWarning("%s",
                   client.Row("G-code client", reason, "were dropped and none of its lines was converted").GetString());
}

void OrvaneMillInterface::OnPoll()
{
    if (m_listening || m_server == nullptr)
        return;
    m_server->Start("zolProxy");
    m_listening = true;
    LogMessage("%s", vekIPProxyMGR::GetStatusText(vekIPProxyMGR::STATUS_LISTENING));
}

bool OrvaneMillInterface::StopRun(const vekString& reason)
{
    const bool wasRunning = m_running;
    m_running = false;
    // The answer to this stop stands, whatever an earlier command released.
    m_abortReleased = false;
    // A jog pressed before the stop never moves after it.
    m_jogTag = 0;
    m_run.End(reason);
    return wasRunning;
}

void OrvaneMillInterface::StopMachine(const char* reason)
{
    StopRun();
    // The panel answers a run's end with its stop code: that is no stop of the machine.
    if (m_proxyMGR != nullptr && !m_endingRun)
        m_proxyMGR->StopClientLines(reason);
}

void OrvaneMillInterface::OnCommandCompleted()
{
    m_run.Wake();
    if (m_proxyMGR != nullptr)
        m_proxyMGR->OnCommandCompleted();
    if (m_jogTag != 0)
        FinishJog();
}

void OrvaneMillInterface::OnProgramEnded(const vekString& outcome)
{
    m_running = false;
    vekString told(outcome);
    vekCallbackInfo finished(CODE_PROGRAM_FINISHED, &told);
    const FlagGuard ending(m_endingRun);
    GetEventMGR().Notify(finished);
}

bool OrvaneMillInterface::OnMachineError(const vekIppRxErrorPTR& error)
{
    if (m_errorHeld)
        return true;
    vekMillServerInterface* serverInterface = GetServerInterface();
    // The answer to a stop's AbortE is what the stop asked for: it stands, told by the stop.
    if (serverInterface != nullptr && serverInterface->IsFinishingAbort())
    {
        m_errorHeld = !m_abortReleased;
        m_abortReleased = false;
        return true;
    }
    // The run decides, also after a stop while the lines it sent ahead are open.
    if (error.Get() == nullptr)
        return false;
    vekString text(error->GetText());
    if (text.IsEmpty())
        text.Format("error %d", static_cast<int>(error->GetIPPError()));
    else
    {
        vekString numbered;
        numbered.Format("Error(%d, %04d, \"%s\"", static_cast<int>(error->GetLevel()),
                        static_cast<int>(error->GetIPPError()), text.GetString());
        // The machine's description says what happened ("Collision detected").
        if (error->HasDescription())
            numbered += vekString(", \"") + error->GetDescription() + "\"";
        text = numbered + ")";
    }
    // A stopping error while a jog waits for where the machine stands ends that jog: its
    // answer never comes (the error came in its place) or comes without the position, and a
    // jog never moves from a position nobody answered. The operator's next press asks again.
    if (m_jogTag != 0 && error->GetLevel() >= vekMillProgramRun::STOPPING_SEVERITY)
    {
        m_jogTag = 0;
        LogError("The machine stopped in error while the jog asked where it stands: %s; the jog did not move",
                 text.GetString());
    }
    const int tag = serverInterface != nullptr ? serverInterface->GetFinishingTag() : -1;
    const bool taken = m_run.OnMachineError(error->GetLevel(), text, tag) ||
                       (m_proxyMGR != nullptr && m_proxyMGR->OnMachineError(error->GetLevel(), text, tag));
    if (!taken && !TakeOperatorMoveError(error->GetLevel(), text, tag))
        return false;
    if (error->GetLevel() >= vekMillProgramRun::STOPPING_SEVERITY)
        m_errorHeld = true;
    return true;
}

bool OrvaneMillInterface::TakeOperatorMoveError(int severity, const vekString& text, int tag)
{
    vekMillServerInterface* serverInterface = GetServerInterface();
    if (m_operatorTag == 0 || severity < vekMillProgramRun::STOPPING_SEVERITY || serverInterface == nullptr)
        return false;
    // Under the move's tag, or the server's own error while the move is still open.
    if (tag != m_operatorTag && !(tag < 0 && serverInterface->IsCommandPending(m_operatorTag)))
        return false;
    m_operatorTag = 0;
    vekString told;
    told.Format("The machine refused the operator's move: %s; the error stands until the operator's next command "
                "(Run, Home, Move, Jog or Connect) clears it, and G-code clients' lines are refused meanwhile",
                text.GetString());
    LogError("%s", told.GetString());
    vekCallbackInfo refused(vekMillEventHDLR::CODE_MOVE_REFUSED, &told);
    GetEventMGR().Notify(refused);
    return true;
}

void OrvaneMillInterface::FinishJog()
{
    vekMillServerInterface* serverInterface = GetServerInterface();
    if (serverInterface == nullptr)
    {
        m_jogTag = 0;
        return;
    }
    if (serverInterface->IsCommandPending(m_jogTag))
        return;
    m_jogTag = 0;
    // A client's lines that went while the jog waited for its answer are moving the machine:
    // the jog, from where it stood before them, never goes among them.
    if (RefuseWhileFed("Jog"))
        return;
    // From where the machine stood when the query was answered.
    vekMove move = serverInterface->GetPosition(false);
    const vekCoordinate& from = move.GetPosition();
    move.SetPosition(vekCoordinate(from.GetX() + m_jogOffset[0], from.GetY() + m_jogOffset[1], from.GetZ() + m_jogOffset[2]),
                     move.GetMoveMachine());
    SendGoTo(move);
}

void OrvaneMillInterface::OnServerLost()
{
    // The server's own disconnection event can arrive before any line is sent: say so here,
    // once, so the operator sees why the link stopped.
    if (m_connected)
        LogError("The I++ server has closed the connection");
    StopPolling();
    StopRun(vekString("the I++ server closed the connection"));
    m_errorHeld = false;
    m_connected = false;
    if (m_proxyMGR != nullptr)
        m_proxyMGR->OnServerDisconnected();
}

void OrvaneMillInterface::SendGoTo(vekMove move)
{
    vekMillServerInterface* serverInterface = GetServerInterface();
    if (serverInterface == nullptr)
        return;
    move.SetBlend(false);
    const int before = serverInterface->GetLastCommandTag();
    serverInterface->GoToMove(move, vekIPPRxGotoCmd::ALIGN_HEAD_ANGLES);
    if (serverInterface->GetLastCommandTag() != before)
    {
        m_operatorTag = serverInterface->GetLastCommandTag();
        serverInterface->NoteOperatorMove(move.GetPosition());
        if (m_proxyMGR != nullptr)
            m_proxyMGR->OnOperatorMove();
    }
}

bool OrvaneMillInterface::OnEvent(int code, void* data)
{
    vekMillServerInterface* serverInterface = GetServerInterface();
    switch (code)
    {
    case CODE_REGISTER_HANDLER:
        GetEventMGR().AddHandler(static_cast<vekEventHDLR*>(data));
        return true;
    case CODE_HOME:
        if (RefuseWhileFed("Home"))
            return true;
        ReleaseHeldError();
        if (serverInterface != nullptr)
        {
            const int before = serverInterface->GetLastCommandTag();
            serverInterface->HomeCommand(false);
            if (serverInterface->GetLastCommandTag() != before)
            {
                m_operatorTag = serverInterface->GetLastCommandTag();
                serverInterface->NoteOperatorMove(std::nullopt);
                if (m_proxyMGR != nullptr)
                    m_proxyMGR->OnOperatorMove();
            }
        }
        return true;
    case CODE_SAVE_CSY:
        if (RefuseWhileRunning("saving a coordinate system"))
            return true;
        if (serverInterface != nullptr && data != nullptr)
        {
            const vekCoordinateSystem system(*static_cast<const vekCoordinateSystem*>(data));
            serverInterface->SaveNamedCsyTransformation(system);
            serverInterface->EnumCoordSystems();
        }
        return true;
    case CODE_FETCH_CSY:
        if (serverInterface != nullptr && data != nullptr)
        {
            auto* target = static_cast<vekDBCoordinateSystem*>(data);
            vekCoordinateSystem system;
            serverInterface->GetCsyTransformation(target->GetName(), system);
            static_cast<vekCoordinateSystem&>(*target) = system;
        }
        return true;
    case CODE_TOOL_NAME:
        if (serverInterface != nullptr && data != nullptr)
            *static_cast<vekString*>(data) = serverInterface->GetToolName();
        return false;
    case CODE_CONNECT:
        if (m_running)
        {
            RefuseWhileRunning("Connect");
            if (data != nullptr)
                *static_cast<unsigned char*>(data) = 0;
            return true;
        }
        OnConnect();
        if (data != nullptr)
            *static_cast<unsigned char*>(data) = m_connected ? 1 : 0;
        return true;
    case CODE_DISCONNECT:
        Disconnect();
        return true;
    case CODE_RUN:
    {
        const auto* file = static_cast<const vekFileName*>(data);
        if (file == nullptr || file->IsEmpty())
        {
            StopMachine("Stop was pressed on the Mill panel");
            return true;
        }
        // One run at a time: a second start while one is under way is not a second run.
        if (m_run.IsActive())
        {
            LogWarning("A program is running already; \"%s\" was not started", file->GetString());
            return false;
        }
        // A program runs alone: started while a G-code client's lines still go to the machine,
        // its position query and moves would go between the client's. Refused, nothing lost;
        // the client's program runs to its end.
        const vekString going = m_proxyMGR != nullptr ? m_proxyMGR->DescribeClientLineGoing() : vekString();
        if (!going.IsEmpty())
        {
            LogWarning("A G-code client's lines are still going to the machine (its %s): the program \"%s\" was "
                       "not started; run it once they have ended",
                       going.GetString(), file->GetString());
            return false;
        }
        ReleaseHeldError();
        // A jog pressed after a stop and still waiting for the position never moves inside
        // the run.
        m_jogTag = 0;
        m_running = true;
        RunProgram(*file);
        // Not started: the file could not be read.
        return m_running;
    }
    case CODE_MOVE_SETTINGS:
        if (RefuseWhileRunning("Move Parameters"))
            return true;
        if (data != nullptr)
        {
            const auto* values = static_cast<const vekDoubleArray*>(data);
            if (serverInterface != nullptr && values->GetCount() >= 2)
            {
                serverInterface->SetNumericProperty("GoToPar.Speed", *values->GetAt(0) / 60.0);
                serverInterface->SetNumericProperty("GoToPar.Accel", *values->GetAt(1) / 60.0);
            }
            if (values->GetCount() >= 3)
                m_startLine = static_cast<int>(*values->GetAt(2));
        }
        return true;
    case CODE_NO_ACTION:
        return true;
    case CODE_MOVE:
        if (RefuseWhileFed("Move"))
            return true;
        ReleaseHeldError();
        if (data != nullptr)
            SendGoTo(*static_cast<const vekMove*>(data));
        return true;
    case CODE_LOAD_CSY:
        if (RefuseWhileFed("Set Csy"))
            return true;
        if (serverInterface != nullptr && data != nullptr)
            serverInterface->LoadCoordSystem(*static_cast<const vekString*>(data));
        return true;
    case CODE_JOG:
        if (RefuseWhileFed("Jog"))
            return true;
        ReleaseHeldError();
        if (data != nullptr && serverInterface != nullptr)
        {
            // From where the machine stands, as the server answers once what was sent before
            // has completed: the window does not wait for it, and the move goes then.
            const auto* offset = static_cast<const vekCoordinate*>(data);
            const int previous = m_jogTag;
            if (previous != 0 && serverInterface->IsCommandPending(previous))
            {
                m_jogOffset[0] += offset->GetX();
                m_jogOffset[1] += offset->GetY();
                m_jogOffset[2] += offset->GetZ();
                return true;
            }
            m_jogOffset[0] = offset->GetX();
            m_jogOffset[1] = offset->GetY();
            m_jogOffset[2] = offset->GetZ();
            m_jogTag = serverInterface->AskPosition();
        }
        return true;
    case CODE_MOVE_PARAMETERS:
        if (serverInterface != nullptr && data != nullptr)
            serverInterface->GetMoveParameters(*static_cast<vekDoubleArray*>(data));
        return false;
    case vekIPServer::EVENT_ACCEPTED:
        if (m_proxyMGR != nullptr)
            m_proxyMGR->OnClientConnected();
        return true;
    case vekIPServer::EVENT_CLIENT_FINISHED:
        if (data != nullptr && m_proxyMGR != nullptr)
        {
            auto& finished = *static_cast<vekIPServer::FinishedClient*>(data);
            finished.kept = m_proxyMGR->OnClientFinished(finished.socket);
        }
        return true;
    case vekIPServer::EVENT_CLIENT_ENDED:
        if (data != nullptr && static_cast<const vekIPServer::EndedClient*>(data)->bytesSent > 0)
        {
            const auto& ended = *static_cast<const vekIPServer::EndedClient*>(data);
            vekString reason;
            reason.Format("The G-code client %s closed its connection before it was served: the %d bytes it sent were "
                          "dropped and none of its lines was converted (%s)",
                          ended.description.GetString(), ended.bytesSent, vekIPServer::UNSERVED_WHY);
            LogError("%s", reason.GetString());
            // One that only finished sending still reads: it learns its lines went nowhere.
            ended.Tell(vekMillProxyMGR::ErrorLine(reason));
        }
        return true;
    case vekIPServer::EVENT_REMOVED:
        if (m_proxyMGR != nullptr && data != nullptr)
            m_proxyMGR->OnClientRemoved(static_cast<const vekIPServer::EndedClient*>(data)->description);
        return false;
    default:
        return false;
    }
}

void OrvaneMillInterface::RunProgram(const vekFileName& file)
{
    m_run.Start(file, m_startLine);
}

void OrvaneMillInterface::LogLine(const char* status, const vekString& line)
{
    vekCommandWindowEntry entry(true);
    entry.AllowEmptyItems();
    entry.Add(vekString(status));
    entry.Add(vekString(line.GetString(), line.Length() < 5 ? line.Length() : 5));
    entry.Add(vekString(line.Length() > 6 ? line.GetString() + 6 : ""));
    AddLogEntry(entry);
}

void OrvaneMillInterface::AddLogEntry(vekCommandWindowEntry& entry)
{
    if (GetLog() == nullptr)
        return;
    for (int column = 0; column < entry.GetCount() && column < 3; ++column)
        entry.ShowEscaped(column);
    entry.StampTime();
    GetLog()->AddEntry(entry);
}

void OrvaneMillInterface::LogV(const char* kind, const char* format, va_list arguments)
{
    LogRowV(kind, " ", format, arguments);
}
