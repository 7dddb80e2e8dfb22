#include "zolServerInterface.h"

#include "vekIPPDMEClient.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTaggedEntry.h"
#include "vekIPPRxUtils.h"
#include "vekIppRxError.h"
#include "vekLocker.h"
#include "vekRxBoolHDLR.h"
#include "vekRxExtErrEventHDLR.h"
#include "vekRxHDLR.h"
#include "vekServerEvents.h"

namespace
{
// Groups whose data handlers are not built yet: a plain handler books their completions
// and errors, so that their groups still close.
const vekMask* const COMPLETION_ONLY_GROUPS[] = {&VEK_IPP_GROUP_POINT, &VEK_IPP_GROUP_EVENT, &VEK_IPP_GROUP_PROP,
                                                 &VEK_IPP_GROUP_SCAN, &VEK_IPP_GROUP_CSY_TRANSFORM, &VEK_IPP_GROUP_CSY};
const char* const COMPLETION_ONLY_COMMANDS[] = {"EnumTools", "EnumAllProp", "GetErrorInfo", "AlignTool", "EnumCoordSystems"};
} // namespace

zolServerInterface::zolServerInterface()
    : m_groups(GROUP_RING_SIZE), m_commandManager(std::make_unique<vekIPPRxCommandMGR>()), m_currentCsyName("Unknown"),
      m_currentError(new vekIppRxError()), m_handlers(std::make_unique<vekIPPRxHandlerCO>()),
      m_toolManager(std::make_unique<vekClientToolMGR>())
{
}

zolServerInterface::zolServerInterface(const vekString& host, vekServerEvents* events) : zolServerInterface()
{
    m_host = host;
    SetEvents(events);
}

zolServerInterface::~zolServerInterface()
{
    // The client goes first: no line may reach a handler that is being destroyed.
    m_commandManager.reset();
}

void zolServerInterface::SetEvents(vekServerEvents* events)
{
    m_events = events;
    RegisterHandlers();
}

void zolServerInterface::RegisterHandlers()
{
    m_handlers->Add(std::make_unique<vekRxHDLR>(this, VEK_IPP_GROUP_PLAIN));
    m_handlers->Add(std::make_unique<vekRxBoolHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxExtErrEventHDLR>(this));
    for (const vekMask* group : COMPLETION_ONLY_GROUPS)
        m_handlers->Add(std::make_unique<vekRxHDLR>(this, *group));
    for (const char* command : COMPLETION_ONLY_COMMANDS)
        m_handlers->Add(std::make_unique<vekRxHDLR>(this, vekIPPRxUtils::GetCommandMask(command)));
    m_currentError = vekIppRxErrorPTR(new vekIppRxError());
    for (GroupRecord& record : m_groups)
        record = GroupRecord();
    m_toolManager->SetCurrentTool("UnKnownTool");
}

vekRxExtErrEventHDLR* zolServerInterface::GetExtErrHandler() const
{
    return dynamic_cast<vekRxExtErrEventHDLR*>(m_handlers->FindHandler(VEK_IPP_GROUP_XTD_ERR));
}

bool zolServerInterface::IsConnected() const
{
    return m_commandManager != nullptr && m_commandManager->GetClient() != nullptr &&
           m_commandManager->GetClient()->IsConnected();
}

bool zolServerInterface::IsBusy() const
{
    return m_commandManager != nullptr && m_commandManager->IsBusy();
}

void zolServerInterface::SetSessionOpen(bool open)
{
    m_sessionOpen = open;
    if (!open)
        m_moveReportTag = 0;
}

bool zolServerInterface::Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags)
{
    BeginGroup();
    const bool connected = m_commandManager->Connect(m_host, m_handlers.get(), retries, interval, port);
    bool result = false;
    if (connected)
    {
        Send("EndSession", vekString(), false);
        Send("StartSession", vekString(), true);
        if (!InError())
        {
            RefreshErrorStatus(false);
            if (!InError() && home && !IsHomed())
            {
                HomeCommand(true);
                RefreshErrorStatus(false);
                if (!InError())
                {
                    if ((flags & 1) == 0)
                        UseMachineCsy();
                    RefreshErrorStatus(false);
                }
            }
            m_sessionOpen = true;
        }
        result = checkErrors ? !InError() : true;
    }
    EndGroup();
    return result;
}

void zolServerInterface::Disconnect()
{
    BeginGroup();
    if (IsConnected() && m_sessionOpen)
    {
        SetMoveReports(false);
        Send("EndSession", vekString(), true);
    }
    EndGroup();
    // The connection closes here, not only when the interface goes: a caller that
    // disconnected must not keep a session the server still serves.
    if (m_commandManager->GetClient() != nullptr)
        m_commandManager->GetClient()->Disconnect();
    SetSessionOpen(false);
}

bool zolServerInterface::ClearAllErrors()
{
    BeginGroup();
    if (m_sessionOpen && InError() && !m_clearingGuard.IsLocked())
    {
        m_clearingGuard.Lock();
        Send("ClearAllErrors", vekString(), true);
        ResetErrorStatus();
        m_clearingGuard.Unlock();
    }
    EndGroup();
    return GetErrorNumber() == 0;
}

vekString zolServerInterface::GetErrorText() const
{
    return m_currentError.Get() != nullptr ? m_currentError->GetText() : vekString();
}

bool zolServerInterface::IsHomed()
{
    BeginGroup();
    const vekRxExtErrEventHDLR* handler = GetExtErrHandler();
    EndGroup();
    return handler != nullptr && handler->IsHomed();
}

bool zolServerInterface::HomeAndCheck(bool wait)
{
    BeginGroup();
    HomeCommand(wait);
    if (wait)
        RefreshErrorStatus(true);
    EndGroup();
    return IsHomed();
}

void zolServerInterface::HomeCommand(bool wait)
{
    Send("Home", vekString(), wait);
}

void zolServerInterface::SetReportFormats(int mode)
{
    BeginGroup();
    if (mode == 1)
    {
        Send("OnPtMeasReport", "X(),Y(),Z(),IJK(),ER(),Tool.A(),Tool.B()", false);
        Send("OnScanReport", "X(),Y(),Z(),IJK(),ER()", false);
    }
    else
    {
        Send("OnPtMeasReport", "X(),Y(),Z(),IJK(),Tool.A(),Tool.B()", false);
        Send("OnScanReport", "X(),Y(),Z(),IJK()", false);
    }
    EndGroup();
}

void zolServerInterface::SetMoveReports(bool on)
{
    BeginGroup();
    if (on && m_moveReportTag == 0)
    {
        auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("OnMoveReportE"), m_handlers.get(),
                                                           "Dis(0.5),X(),Y(),Z(),R(),Tool.A(),Tool.B()");
        m_moveReportTag = SendEventCommand(std::move(entry), false);
    }
    else if (!on && m_moveReportTag > 0)
    {
        vekString tag;
        tag.Format("E%04d", m_moveReportTag);
        Send("StopDaemon", tag, false);
        m_moveReportTag = 0;
    }
    EndGroup();
}

void zolServerInterface::UseMachineCsy()
{
    BeginGroup();
    Send("SetCoordSystem", "MachineCsy", false);
    EndGroup();
}

void zolServerInterface::BeginGroup()
{
    if (m_groupDepth > 0)
    {
        ++m_groupDepth;
        return;
    }
    m_groupDepth = 1;
    m_newestGroup = NextGroupIndex();
    m_groups[m_newestGroup] = GroupRecord{0, false, true};
}

int zolServerInterface::NextGroupIndex()
{
    const int size = static_cast<int>(m_groups.size());
    const int next = (m_newestGroup + 1) % size;
    if (!m_groups[next].open)
        return next;
    // Every record is in use: a new one goes in after the newest, and the records from
    // there on (the oldest among them) move up one place.
    m_groups.insert(m_groups.begin() + next, GroupRecord());
    if (m_oldestGroup >= next)
        ++m_oldestGroup;
    return next;
}

void zolServerInterface::BeginMotionGroup()
{
    BeginGroup();
    if (m_newestGroup >= 0)
        m_groups[m_newestGroup].motion = true;
}

void zolServerInterface::EndGroup()
{
    if (m_groupDepth > 0)
        --m_groupDepth;
    if (m_groupDepth != 0 || m_oldestGroup != m_newestGroup)
        return;
    GroupRecord& record = m_groups[m_oldestGroup];
    if (!record.open || record.pending != 0)
        return;
    record.motion = false;
    record.open = false;
    m_oldestGroup = (m_oldestGroup + 1) % static_cast<int>(m_groups.size());
    if (AllGroupsIdle() && GetErrorNumber() == 0 && m_events != nullptr)
        m_events->OnCommandsComplete();
}

void zolServerInterface::CommandCompleted(bool notify)
{
    const int size = static_cast<int>(m_groups.size());
    if (m_groups[m_oldestGroup].pending > 0)
        --m_groups[m_oldestGroup].pending;
    for (int steps = 0; steps < size; ++steps)
    {
        GroupRecord& record = m_groups[m_oldestGroup];
        if (!record.open || record.pending != 0)
            return;
        if (m_groupDepth > 0 && m_oldestGroup == m_newestGroup)
            return;
        record.motion = false;
        record.open = false;
        m_oldestGroup = (m_oldestGroup + 1) % size;
        if (notify && AllGroupsIdle() && m_events != nullptr)
            m_events->OnCommandsComplete();
    }
}

bool zolServerInterface::AllGroupsIdle() const
{
    for (const GroupRecord& record : m_groups)
        if (record.open && record.pending != 0)
            return false;
    return true;
}

int zolServerInterface::GetOpenGroupCount() const
{
    int count = 0;
    for (const GroupRecord& record : m_groups)
        if (record.open && record.pending != 0)
            ++count;
    return count;
}

bool zolServerInterface::IsMotionGroupRunning() const
{
    const GroupRecord& record = m_groups[m_oldestGroup];
    return record.open && record.motion;
}

bool zolServerInterface::SendCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait)
{
    if (!IsConnected() || m_newestGroup < 0)
        return false;
    ++m_groups[m_newestGroup].pending;
    ++m_groupDepth;
    const bool sent = m_commandManager->SendCommand(std::move(entry), wait);
    EndGroup();
    return sent;
}

int zolServerInterface::SendEventCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait)
{
    if (!IsConnected() || m_newestGroup < 0)
        return -1;
    ++m_groups[m_newestGroup].pending;
    ++m_groupDepth;
    const int tag = m_commandManager->SendEventCommand(std::move(entry), wait);
    EndGroup();
    return tag;
}

bool zolServerInterface::Send(const char* command, const vekString& arguments, bool wait)
{
    BeginGroup();
    auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask(command), m_handlers.get(), arguments);
    const bool sent = SendCommand(std::move(entry), wait);
    EndGroup();
    return sent;
}

bool zolServerInterface::InError() const
{
    if (GetErrorNumber() != 0)
        return true;
    const vekRxExtErrEventHDLR* handler = GetExtErrHandler();
    return handler != nullptr && (handler->HasErrors() || handler->GetErrStatus());
}

int zolServerInterface::NumberOf(const vekIppRxErrorPTR& error)
{
    return error.Get() != nullptr && error->HasIPPError() ? error->GetIPPError() : 0;
}

bool zolServerInterface::IsError(const vekIppRxErrorPTR& error)
{
    return error.Get() != nullptr && error->HasIPPError();
}

bool zolServerInterface::IsQueued(const vekIppRxErrorPTRCO& queue, int number)
{
    for (int i = 0; i < queue.GetCount(); ++i)
        if (NumberOf(queue.GetAt(i)) == number)
            return true;
    return false;
}

void zolServerInterface::ReportCommandError(const vekIppRxErrorPTR& error)
{
    ReportError(error, false);
}

void zolServerInterface::ReportServerError(const vekIppRxErrorPTR& error)
{
    ReportError(error, true);
}

void zolServerInterface::ReportError(vekIppRxErrorPTR error, bool server)
{
    vekLock& guard = server ? m_serverErrorGuard : m_commandErrorGuard;
    vekIppRxErrorPTRCO& queue = server ? m_serverErrors : m_commandErrors;
    for (;;)
    {
        if (m_clearingGuard.IsLocked() && IsError(error))
        {
            // Commands that fail while errors are being cleared are only counted.
            if (!server)
                CommandCompleted(false);
            return;
        }
        if (guard.IsLocked())
        {
            const int number = NumberOf(error);
            if (number != GetErrorNumber() && !IsQueued(queue, number))
                queue.Add(error);
            return;
        }
        m_currentError = error;
        if (IsError(error))
        {
            guard.Lock();
            if (!server)
                CommandCompleted(false);
            if (m_events != nullptr)
            {
                if (server)
                    m_events->OnServerError(error);
                else
                    m_events->OnError(error);
            }
            ClearAllErrors();
            guard.Unlock();
        }
        if (queue.GetCount() == 0)
            return;
        error = queue.GetAt(0);
        queue.RemoveAt(0);
    }
}

void zolServerInterface::RefreshErrorStatus(bool notify)
{
    BeginGroup();
    if (vekRxExtErrEventHDLR* handler = GetExtErrHandler())
        handler->Reset();
    Send("GetXtdErrStatus", vekString(), true);
    EndGroup();
    if (notify && m_events != nullptr)
        m_events->OnErrorStatusRead();
}

void zolServerInterface::ResetErrorStatus()
{
    if (vekRxExtErrEventHDLR* handler = GetExtErrHandler())
        handler->Reset();
    RefreshErrorStatus(false);
}

void zolServerInterface::AbortCommands()
{
    BeginGroup();
    {
        m_clearingGuard.Lock();
        auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("AbortE"), m_handlers.get());
        SendEventCommand(std::move(entry), true);
        m_clearingGuard.Unlock();
    }
    Send("ClearAllErrors", vekString(), false);
    EndGroup();
}

bool zolServerInterface::HasServerError(int number) const
{
    const vekRxExtErrEventHDLR* handler = GetExtErrHandler();
    return handler != nullptr && handler->HasErrorNumber(number);
}

vekString zolServerInterface::GetServerErrorsText() const
{
    const vekRxExtErrEventHDLR* handler = GetExtErrHandler();
    return handler != nullptr ? handler->GetErrorListText() : vekString();
}

int zolServerInterface::GetErrorNumber() const
{
    return NumberOf(m_currentError);
}

int zolServerInterface::GetErrorCode() const
{
    return m_currentError.Get() != nullptr && m_currentError->HasMachineError() ? m_currentError->GetMachineError() : 0;
}

void zolServerInterface::EnableUser(bool on, bool wait)
{
    BeginGroup();
    Send(on ? "EnableUser" : "DisableUser", vekString(), wait);
    EndGroup();
}

bool zolServerInterface::ReQualify(bool wait)
{
    BeginGroup();
    Send("ReQualify", vekString(), wait);
    EndGroup();
    return InError();
}

void zolServerInterface::OnServerDisconnected()
{
    if (m_events != nullptr)
        m_events->OnServerDisconnected();
    SetSessionOpen(false);
}
