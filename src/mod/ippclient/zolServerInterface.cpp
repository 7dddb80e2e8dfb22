#include "zolServerInterface.h"

#include "vekIPPDMEClient.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTaggedEntry.h"
#include "vekIPPRxUtils.h"
#include "vekIppRxError.h"
#include "vekRxBoolHDLR.h"
#include "vekRxExtErrEventHDLR.h"
#include "vekRxHDLR.h"
#include "vekClientTool.h"
#include "vekCoordinateSystem.h"
#include "vekIPPCoordinateSystem.h"
#include "vekRxCsyTransformHDLR.h"
#include "vekNLSNeutralNumbers.h"
#include "vekRxCsyHDLR.h"
#include "vekRxEnumAllProp.h"
#include "vekRxEnumCoordSystemHDLR.h"
#include "vekRxGetErrorInfo.h"
#include "vekRxToolAlignmentHDLR.h"
#include "vekRxToolEnumHDLR.h"
#include "vekRxToolPropHDLR.h"
#include "vekServerEvents.h"
#include "vekVector.h"

#include <cmath>

namespace
{
// Decimals of lengths sent to the server (the session's length-decimals count).
constexpr int LENGTH_DECIMALS = 4;
// Names that stand for no real tool.
const char* const PLACEHOLDER_TOOLS[] = {"NoTool", "BaseTool", "UnDefTool", "UnKnownTool"};
} // namespace

zolServerInterface::zolServerInterface()
    : m_groups(GROUP_RING_SIZE), m_commandManager(std::make_unique<vekIPPRxCommandMGR>()), m_currentCsyName("Unknown"),
      m_currentError(new vekIppRxError()), m_handlers(std::make_unique<vekIPPRxHandlerCO>()),
      m_toolManager(std::make_unique<vekClientToolMGR>())
{
    m_transformation = std::make_unique<vekCoordinateSystem>(vekString("PartCsy"));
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
    // The order decides which handler answers a command that several groups hold. Groups
    // whose data handlers are not built yet get a plain handler, which still books their
    // completions and errors, so that their groups close.
    m_handlers->Add(std::make_unique<vekRxHDLR>(this, VEK_IPP_GROUP_PLAIN));
    m_handlers->Add(std::make_unique<vekRxBoolHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxHDLR>(this, VEK_IPP_GROUP_POINT));
    m_handlers->Add(std::make_unique<vekRxHDLR>(this, VEK_IPP_GROUP_EVENT));
    m_handlers->Add(std::make_unique<vekRxToolEnumHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxToolPropHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxHDLR>(this, VEK_IPP_GROUP_SCAN));
    m_handlers->Add(std::make_unique<vekRxEnumAllProp>(this));
    m_handlers->Add(std::make_unique<vekRxCsyTransformHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxExtErrEventHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxGetErrorInfo>(this));
    m_handlers->Add(std::make_unique<vekRxToolAlignmentHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxEnumCoordSystemHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxCsyHDLR>(this));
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
    if (connected)
        RefreshToolData(false);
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

vekRxToolPropHDLR* zolServerInterface::GetPropertyHandler() const
{
    return dynamic_cast<vekRxToolPropHDLR*>(m_handlers->FindHandler(vekIPPRxUtils::GetCommandMask("GetProp")));
}

vekClientTool* zolServerInterface::GetTool(bool found)
{
    return found ? m_toolManager->GetFoundTool() : m_toolManager->GetCurrentTool();
}

void zolServerInterface::SetToolName(bool found, const vekString& name)
{
    if (found)
        m_toolManager->SetFoundTool(name);
    else
        m_toolManager->SetCurrentTool(name);
}

bool zolServerInterface::IsRealToolName(const vekString& name)
{
    for (const char* placeholder : PLACEHOLDER_TOOLS)
        if (name == placeholder)
            return false;
    return true;
}

bool zolServerInterface::IsRealTool(bool found)
{
    return IsRealToolName(GetToolNameOf(found));
}

bool zolServerInterface::LookupProperty(bool found, const vekString& name, vekString& value, bool& fresh)
{
    vekClientTool* tool = GetTool(found);
    if (tool == nullptr)
    {
        value = "";
        fresh = false;
        return false;
    }
    bool known = tool->GetPropertyState(name, fresh);
    value = tool->GetProperty(name);
    if (fresh)
        fresh = value != "UnKnownTool" && value != "VOIDVALUE";
    return known;
}

bool zolServerInterface::GetToolProperty(bool found, const vekString& name, vekString& value, bool force)
{
    BeginGroup();
    bool fresh = false;
    bool known = LookupProperty(found, name, value, fresh);
    if (force || (known && !fresh) || !m_propertyCacheOn)
    {
        vekRxToolPropHDLR* handler = GetPropertyHandler();
        if (handler != nullptr)
            handler->ClearError();
        vekString argument(PrefixOf(found));
        argument += name;
        argument += "()";
        Send("GetProp", argument, true);
        if (handler != nullptr && handler->HasError() && GetTool(found) != nullptr)
            GetTool(found)->MarkInvalid(name);
        known = LookupProperty(found, name, value, fresh);
    }
    EndGroup();
    return known;
}

vekString zolServerInterface::GetToolNameOf(bool found)
{
    vekClientTool* tool = GetTool(found);
    const vekString stored = tool != nullptr ? tool->GetName() : vekString();
    if (tool != nullptr && IsRealToolName(stored))
    {
        BeginGroup();
        EndGroup();
        return stored;
    }
    vekString value;
    GetToolProperty(found, "Name", value);
    tool = GetTool(found);
    return tool != nullptr ? tool->GetName() : vekString();
}

bool zolServerInterface::SelectTool(const vekString& name)
{
    BeginGroup();
    bool result = true;
    if (GetToolNameOf(false) != name)
    {
        ChangeToolCommand(vekString("\"") + name + "\"", true);
        if (InError())
        {
            SetCurrentToolName("UnKnownTool");
            result = false;
        }
        else
        {
            SetCurrentToolName(name);
            RefreshToolData(false);
        }
    }
    else
        RefreshToolData(false);
    EndGroup();
    return result;
}

bool zolServerInterface::SelectToolEx(bool found, const vekString& name)
{
    BeginGroup();
    bool result = false;
    const vekString quoted = vekString("\"") + name + "\"";
    if (found)
    {
        if (!(m_toolManager->HasFoundTool() && m_toolManager->GetFoundToolName() == name))
            Send("FindTool", quoted, true);
    }
    else
    {
        if (GetErrorNumber() != 0)
            ResetErrorStatus();
        Send("SetTool", quoted, true);
    }
    if (GetErrorNumber() == 0)
    {
        SetToolName(found, name);
        if (IsRealToolName(name))
            RefreshToolData(found);
        result = true;
    }
    EndGroup();
    return result;
}

void zolServerInterface::ChangeToolCommand(const vekString& quotedName, bool wait)
{
    Send("ChangeTool", quotedName, wait);
}

void zolServerInterface::EnumTools()
{
    BeginGroup();
    if (!InError())
    {
        m_toolNames.RemoveAll();
        Send("EnumTools", vekString(), true);
        RefreshErrorStatus(true);
    }
    EndGroup();
}

void zolServerInterface::EnumToolPropertiesOf(bool found)
{
    BeginGroup();
    if (found)
        m_toolManager->SetEnumTargetFound();
    else
        m_toolManager->SetEnumTargetCurrent();
    Send("EnumAllProp", found ? "FoundTool()" : "Tool()", true);
    EndGroup();
}

double zolServerInterface::GetAvrRadiusOf(bool found)
{
    if (!IsRealTool(found))
        return 0.0;
    vekString value;
    double radius = 0.0;
    if (!GetToolProperty(found, "AvrRadius", value) || !value.GetAsDouble(radius))
        return 0.0;
    return radius;
}

bool zolServerInterface::GetPropertyLimitsOf(bool found, const vekString& name, double* min, double* max, double* def,
                                              double* act)
{
    BeginGroup();
    vekString cached;
    bool fresh = false;
    bool result = LookupProperty(found, name, cached, fresh);
    vekClientTool* tool = GetTool(found);
    const vekString full = vekString(PrefixOf(found)) + name;
    if ((result && !fresh) || !m_propertyCacheOn)
    {
        vekRxToolPropHDLR* handler = GetPropertyHandler();
        if (handler != nullptr)
            handler->ClearError();
        vekString arguments;
        arguments.Format("%s.Act(), %s.Def(), %s.Min(), %s.Max()", full.GetString(), full.GetString(), full.GetString(),
                         full.GetString());
        Send("GetProp", arguments, true);
        result = handler == nullptr || !handler->HasError();
    }
    else if (tool != nullptr)
        tool->SetProperty(name + ".Act", cached);
    tool = GetTool(found);
    if (result)
    {
        struct Output
        {
            const char* suffix;
            double* value;
        };
        const Output outputs[] = {{".Act", act}, {".Def", def}, {".Min", min}, {".Max", max}};
        vekNLSNeutralNumbers neutral;
        for (const Output& output : outputs)
        {
            if (output.value == nullptr)
                continue;
            vekString text;
            if (GetToolProperty(found, name + output.suffix, text))
                text.GetAsDouble(*output.value);
            if (output.value == act && GetTool(found) != nullptr)
                GetTool(found)->SetProperty(name, text);
        }
    }
    else if (tool != nullptr)
    {
        for (const char* suffix : {"", ".Act", ".Def", ".Max", ".Min"})
            tool->MarkInvalid(name + suffix);
    }
    EndGroup();
    return result;
}

bool zolServerInterface::SetProperty(bool found, const vekString& name, double value, const vekString& text)
{
    BeginGroup();
    bool result = false;
    if (IsRealTool(found))
    {
        vekString cached;
        bool fresh = false;
        const bool known = LookupProperty(found, name, cached, fresh);
        vekString valueText;
        {
            vekNLSNeutralNumbers neutral;
            if (text == "VOIDVALUE")
                valueText.Format("%.*lf", LENGTH_DECIMALS, value);
            else
                valueText = vekString("(\"") + text + "\")";
        }
        // The cache holds numbers as the server reported them or with eight decimals: a
        // number is the same when it reads as the same number, whatever its digits.
        double cachedNumber = 0.0;
        bool same = cached.CompareWithCase(valueText);
        if (!same && text == "VOIDVALUE" && vekString::LooksLikeNumber(cached))
        {
            vekNLSNeutralNumbers neutral;
            same = cached.GetAsDouble(cachedNumber) &&
                   std::fabs(cachedNumber - value) <= 5e-9 * std::fmax(1.0, std::fabs(value));
        }
        if ((!same && (known || !fresh)) || !m_propertyCacheOn)
        {
            vekString argument(PrefixOf(found));
            argument += name;
            argument += "(";
            argument += valueText;
            argument += ")";
            Send("SetProp", argument, false);
            vekString stored;
            {
                vekNLSNeutralNumbers neutral;
                stored.Format("%.*f", 8, value);
            }
            if (GetTool(found) != nullptr)
                GetTool(found)->SetProperty(name, stored);
            result = true;
        }
    }
    EndGroup();
    return result;
}

void zolServerInterface::RefreshToolData(bool found)
{
    BeginGroup();
    if (IsRealToolName(GetToolNameOf(found)))
    {
        GetAvrRadiusOf(found);
        GetProbeType(found);
        RefreshQualification(found);
    }
    EndGroup();
}

void zolServerInterface::SetQualified(bool found, bool qualified)
{
    if (vekClientTool* tool = GetTool(found))
        tool->SetProperty("IsQualified", qualified ? "true" : "false");
}

bool zolServerInterface::IsQualifiedCached()
{
    const vekClientTool* tool = GetTool(false);
    return tool != nullptr && tool->HasProperty("IsQualified") && tool->GetProperty("IsQualified") == "true";
}

void zolServerInterface::RefreshQualification(bool found)
{
    if (m_probeChecksOff || IsQualifiedCached())
        return;
    BeginGroup();
    const vekString name = GetToolNameOf(found);
    Send("YQIsToolQualified", vekString("\"") + name + "\"", true);
    const auto* handler =
        dynamic_cast<const vekRxBoolHDLR*>(m_handlers->FindHandler(vekIPPRxUtils::GetCommandMask("YQIsToolQualified")));
    SetQualified(found, handler != nullptr && handler->GetValue());
    EndGroup();
}

int zolServerInterface::GetProbeType(bool found)
{
    if (m_probeChecksOff)
        return 254;
    vekString value;
    GetToolProperty(found, "ProbeType", value);
    int type = 0;
    return value.GetAsInteger(type) ? type : 0;
}

int zolServerInterface::GetToolAlignment(vekVector& primary, vekVector& secondary)
{
    BeginGroup();
    vekString value;
    GetToolProperty(false, "Alignment", value);
    if (GetErrorNumber() == 0 && GetTool(false) != nullptr)
        GetTool(false)->GetAlignment(primary, secondary);
    EndGroup();
    return GetErrorNumber();
}

void zolServerInterface::StoreToolAlignment(const vekVector& primary, const vekVector& secondary)
{
    vekClientTool* tool = GetTool(false);
    if (tool == nullptr)
        return;
    vekString text;
    {
        vekNLSNeutralNumbers neutral;
        text.Format("%f, %f, %f, %f, %f, %f", primary.GetI(), primary.GetJ(), primary.GetK(), secondary.GetI(),
                    secondary.GetJ(), secondary.GetK());
    }
    tool->SetProperty("Alignment", text);
}

void zolServerInterface::LoadToolProperties(const vekString& name)
{
    if (!SelectToolEx(true, name))
    {
        ClearAllErrors();
        return;
    }
    EnumToolPropertiesOf(true);
    vekClientTool* tool = GetTool(true);
    if (tool == nullptr)
        return;
    const vekParameterList entries(tool->GetPropertyNames());
    for (int i = 0; i < entries.GetCount(); ++i)
    {
        const vekString entry = entries.GetName(i);
        if (entries.GetValueAt(i) == "Property")
        {
            if (GetTool(true) != nullptr)
                GetTool(true)->DeclareProperty(entry);
            continue;
        }
        vekString value;
        if (!GetToolProperty(true, entry, value))
            ClearAllErrors();
    }
}

void zolServerInterface::LoadToolList(const std::vector<int>& positions)
{
    EnumTools();
    const bool hadFound = m_toolManager->HasFoundTool();
    const vekString foundName = hadFound ? GetToolNameOf(true) : vekString();
    // A copy: loading a tool may not change the list being walked.
    std::vector<vekString> names;
    for (int i = 0; i < m_toolNames.GetCount(); ++i)
        names.push_back(*m_toolNames[i]);
    if (positions.empty())
        for (const vekString& name : names)
            LoadToolProperties(name);
    for (int position : positions)
        if (position < static_cast<int>(names.size()))
            LoadToolProperties(names[static_cast<size_t>(position)]);
    if (hadFound && !SelectToolEx(true, foundName))
        ClearAllErrors();
}

void zolServerInterface::LoadAllToolProperties()
{
    LoadToolList({});
}

void zolServerInterface::LoadSomeToolProperties()
{
    // Only the positions the list has: a server with fewer tools gives fewer.
    LoadToolList({10, 17, 25});
}

void zolServerInterface::SetToolPropertyEntry(const vekString& name, const vekString& type)
{
    const bool found = m_toolManager->GetEnumTarget() == 1;
    if (vekClientTool* tool = GetTool(found))
        tool->SetPropertyName(name, type);
}

void zolServerInterface::SetToolPropertyValue(bool found, const vekString& name, const vekString& text)
{
    if (vekClientTool* tool = GetTool(found))
        tool->SetProperty(name, text);
}

void zolServerInterface::EnumCoordSystems()
{
    BeginGroup();
    m_coordSystemNames.RemoveAll();
    Send("EnumCoordSystems", vekString(), false);
    EndGroup();
}

vekString zolServerInterface::GetCoordSystem()
{
    BeginGroup();
    Send("GetCoordSystem", vekString(), true);
    EndGroup();
    return m_currentCsyName;
}

void zolServerInterface::SetActiveCoordSystem(bool part)
{
    BeginGroup();
    Send("SetCoordSystem", part ? "PartCsy" : "MachineCsy", false);
    m_partCsyActive = part;
    EndGroup();
}

void zolServerInterface::LoadCoordSystem(const vekString& name)
{
    BeginGroup();
    Send("LoadCoordSystem", vekString("\"") + name + "\"", false);
    EndGroup();
}

void zolServerInterface::DeleteCoordSystem(const vekString& name)
{
    BeginGroup();
    Send("DeleteCoordSystem", vekString("\"") + name + "\"", false);
    EndGroup();
}

vekString zolServerInterface::GetErrorInfo(int number)
{
    BeginGroup();
    vekString argument;
    argument.Format("%d", number);
    Send("GetErrorInfo", argument, true);
    EndGroup();
    return m_errorInfoText;
}

vekString zolServerInterface::TransformationArguments(const vekCoordinateSystem& system, const char* separator)
{
    double angles[3] = {0.0, 0.0, 0.0};
    vekIPPCoordinateSystem::GetEulerAngles(system, &angles[0], &angles[1], &angles[2], true);
    const vekCoordinate& origin = system.GetOrigin();
    vekNLSNeutralNumbers neutral;
    vekString text;
    const double values[6] = {origin.GetX(), origin.GetY(), origin.GetZ(), angles[0], angles[1], angles[2]};
    for (int i = 0; i < 6; ++i)
    {
        vekString number;
        number.Format("%.*lf", LENGTH_DECIMALS, values[i]);
        if (i > 0)
            text += separator;
        text += number;
    }
    return text;
}

void zolServerInterface::SaveNamedCsyTransformation(const vekCoordinateSystem& system)
{
    BeginGroup();
    Send("SaveNamedCsyTransformation", vekString("\"") + system.GetName() + "\", " + TransformationArguments(system, ", "), false);
    EndGroup();
}

void zolServerInterface::GetCsyTransformation(const vekString& name, vekCoordinateSystem& system)
{
    BeginGroup();
    if (vekIPPCoordinateSystem::IsCsyName(name))
        Send("GetCsyTransformation", name, true);
    else
        Send("GetNamedCsyTransformation", vekString("\"") + name + "\"", true);
    EndGroup();
    system = *m_transformation;
    system.SetName(name);
}

vekCoordinateSystem zolServerInterface::GetPartCsy()
{
    BeginGroup();
    Send("GetCsyTransformation", "PartCsy", true);
    EndGroup();
    m_transformation->SetName("PartCsy");
    return *m_transformation;
}

void zolServerInterface::SetPartCsy(const vekCoordinateSystem& system)
{
    BeginGroup();
    *m_transformation = system;
    Send("SetCsyTransformation", vekString("PartCsy,") + TransformationArguments(*m_transformation, ","), false);
    EndGroup();
}

void zolServerInterface::SetTransformationBuffer(const vekCoordinateSystem& system)
{
    *m_transformation = system;
}
