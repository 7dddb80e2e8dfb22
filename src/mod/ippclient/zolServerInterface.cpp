#include "zolServerInterface.h"
#include "zolGroupGuard.h"
#include "zolCommandGroupRing.h"
#include "zolCoordinateSystems.h"
#include "zolToolPropertyCache.h"
#include "zolScanBuilder.h"
#include "zolToolAdministration.h"
#include "zolToolLoader.h"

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
#include "vekAngle.h"
#include "vekArc.h"
#include "vekGeometryConstants.h"
#include "vekLine.h"
#include "vekParameterList.h"
#include "vekHeadOrientation.h"
#include "vekIPPRxGotoCmd.h"
#include "vekIPPRxPtMeasCmd.h"
#include "vekIPPRxScanOnCircleCmd.h"
#include "vekIPPRxScanOnCurveCmd.h"
#include "vekIPPRxScanOnHelixCmd.h"
#include "vekIPPRxScanOnLineCmd.h"
#include "vekIPPRxScanOnSurfaceCmd.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekRxPointHDLR.h"
#include "vekRxScanDataHDLR.h"
#include "vekRxServerEventHDLR.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileSection.h"
#include "vekUnits.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

#include <cmath>

namespace
{
// Names that stand for no real tool.
const char* const PLACEHOLDER_TOOLS[] = {"NoTool", "BaseTool", "UnDefTool", "UnKnownTool"};
} // namespace

zolServerInterface::zolServerInterface()
    : m_moves(std::make_unique<vekMoveCO>()),
      m_scanPoints(std::make_unique<vekVPointCO>()), m_position(std::make_unique<vekMove>()),
      m_groups(std::make_unique<zolCommandGroupRing>(GROUP_RING_SIZE)),
      m_commandManager(std::make_unique<vekIPPRxCommandMGR>()),
      m_currentError(new vekIppRxError()), m_handlers(std::make_unique<vekIPPRxHandlerCO>()),
      m_sphereCentre(std::make_unique<vekCoordinate>()), m_toolManager(std::make_unique<vekClientToolMGR>())
{
    m_coordinateSystems = std::make_unique<zolCoordinateSystems>(*this);
    m_propertyCache = std::make_unique<zolToolPropertyCache>(*this);
    m_scans = std::make_unique<zolScanBuilder>(*this);
    m_toolAdministration = std::make_unique<zolToolAdministration>(*this);
    m_toolLoader = std::make_unique<zolToolLoader>(*this);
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
    vekServerInterface::SetEvents(events);
    RegisterHandlers();
}

void zolServerInterface::RegisterHandlers()
{
    // The order decides which handler answers a command that several groups hold.
    m_handlers->Add(std::make_unique<vekRxHDLR>(this, VEK_IPP_GROUP_PLAIN));
    m_handlers->Add(std::make_unique<vekRxBoolHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxPointHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxServerEventHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxToolEnumHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxToolPropHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxScanDataHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxEnumAllProp>(this));
    m_handlers->Add(std::make_unique<vekRxCsyTransformHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxExtErrEventHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxGetErrorInfo>(this));
    m_handlers->Add(std::make_unique<vekRxToolAlignmentHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxEnumCoordSystemHDLR>(this));
    m_handlers->Add(std::make_unique<vekRxCsyHDLR>(this));
    // The session's lengths are millimetres with four decimals (a tenth of a micrometre)
    // until a caller chooses otherwise.
    vekUnits::SetLengthDecimals(4);
    vekUnits::SetLengthUnit(1);
    m_currentError = vekIppRxErrorPTR(new vekIppRxError());
    m_groups->Reset();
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

void zolServerInterface::NotifyManager(int value)
{
    if (m_commandManager != nullptr)
        m_commandManager->Notify(value);
}

void zolServerInterface::SetSessionOpen(bool open)
{
    m_sessionOpen = open;
    if (!open)
        m_moveReportTag = 0;
}

bool zolServerInterface::Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags)
{
    bool connected = false;
    bool result = false;
    {
        zolGroupGuard group(*this);
        connected = m_commandManager->Connect(m_host, m_handlers.get(), retries, interval, port);
        if (connected)
        {
            Send("EndSession", vekString(), false);
            Send("StartSession", vekString(), true);
            if (!InError())
            {
                RefreshErrorStatus(false);
                if (!InError() && home)
                {
                    if (!IsHomed())
                    {
                        HomeCommand(true);
                        RefreshErrorStatus(false);
                    }
                    // A machine homed before keeps whatever system the server had: it is chosen
                    // here either way.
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
    }
    if (connected)
        RefreshToolData(false);
    return result;
}

void zolServerInterface::Disconnect()
{
    {
        zolGroupGuard group(*this);
        if (IsConnected() && m_sessionOpen)
        {
            SetMoveReports(false);
            Send("EndSession", vekString(), true);
        }
    }
    // The connection closes here, not only when the interface goes: a caller that
    // disconnected must not keep a session the server still serves.
    if (m_commandManager->GetClient() != nullptr)
        m_commandManager->GetClient()->Disconnect();
    SetSessionOpen(false);
}

bool zolServerInterface::ClearAllErrors()
{
    {
        zolGroupGuard group(*this);
        if (m_sessionOpen && InError() && !m_clearingGuard.IsLocked())
        {
            m_clearingGuard.Lock();
            Send("ClearAllErrors", vekString(), true);
            ResetErrorStatus();
            m_clearingGuard.Unlock();
        }
    }
    return GetErrorNumber() == 0;
}

vekString zolServerInterface::GetErrorText() const
{
    return m_currentError.Get() != nullptr ? m_currentError->GetText() : vekString();
}

bool zolServerInterface::IsHomed()
{
    const vekRxExtErrEventHDLR* handler = nullptr;
    {
        zolGroupGuard group(*this);
        handler = GetExtErrHandler();
    }
    return handler != nullptr && handler->IsHomed();
}

bool zolServerInterface::HomeAndCheck(bool wait)
{
    {
        zolGroupGuard group(*this);
        HomeCommand(wait);
        if (wait)
            RefreshErrorStatus(true);
    }
    return IsHomed();
}

void zolServerInterface::HomeCommand(bool wait)
{
    Send("Home", vekString(), wait);
}

void zolServerInterface::SetReportFormats(int mode)
{
    zolGroupGuard group(*this);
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
}

void zolServerInterface::SetMoveReports(bool on)
{
    zolGroupGuard group(*this);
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
}

void zolServerInterface::UseMachineCsy()
{
    zolGroupGuard group(*this);
    Send("SetCoordSystem", "MachineCsy", false);
}

void zolServerInterface::BeginGroup()
{
    m_groups->Begin();
}

void zolServerInterface::BeginMotionGroup()
{
    m_groups->BeginMotion();
}

void zolServerInterface::EndGroup()
{
    if (m_groups->End() && GetErrorNumber() == 0 && GetEvents() != nullptr)
        GetEvents()->OnCommandsComplete();
}

void zolServerInterface::CommandCompleted(bool notify)
{
    m_groups->Complete([this, notify] {
        if (notify && GetEvents() != nullptr)
            GetEvents()->OnCommandsComplete();
    });
}

bool zolServerInterface::AllGroupsIdle() const
{
    return m_groups->AllIdle();
}

int zolServerInterface::GetOpenGroupCount() const
{
    return m_groups->GetOpenCount();
}

bool zolServerInterface::IsMotionGroupRunning() const
{
    return m_groups->IsMotionRunning();
}

int zolServerInterface::GetGroupRingSize() const
{
    return m_groups->GetSize();
}

bool zolServerInterface::SendCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait)
{
    if (!IsConnected() || !m_groups->HasGroup())
        return false;
    m_groups->AddCommand();
    const bool sent = m_commandManager->SendCommand(std::move(entry), wait);
    EndGroup();
    return sent;
}

int zolServerInterface::SendEventCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait)
{
    if (!IsConnected() || !m_groups->HasGroup())
        return -1;
    m_groups->AddCommand();
    const int tag = m_commandManager->SendEventCommand(std::move(entry), wait);
    EndGroup();
    return tag;
}

bool zolServerInterface::Send(const char* command, const vekString& arguments, bool wait)
{
    zolGroupGuard group(*this);
    auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask(command), m_handlers.get(), arguments);
    const bool sent = SendCommand(std::move(entry), wait);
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
            {
                ++m_commandErrorCount;
                CommandCompleted(false);
            }
            return;
        }
        if (guard.IsLocked())
        {
            if (!server && IsError(error))
                ++m_commandErrorCount;
            const int number = NumberOf(error);
            if (number != GetErrorNumber() && !IsQueued(queue, number))
                queue.Add(error);
            return;
        }
        m_currentError = error;
        if (IsError(error))
        {
            if (!server)
                ++m_commandErrorCount;
            guard.Lock();
            if (!server)
                CommandCompleted(false);
            if (GetEvents() != nullptr)
            {
                if (server)
                    GetEvents()->OnServerError(error);
                else
                    GetEvents()->OnError(error);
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
    {
        zolGroupGuard group(*this);
        if (vekRxExtErrEventHDLR* handler = GetExtErrHandler())
            handler->Reset();
        Send("GetXtdErrStatus", vekString(), true);
    }
    if (notify && GetEvents() != nullptr)
        GetEvents()->OnErrorStatusRead();
}

void zolServerInterface::ResetErrorStatus()
{
    if (vekRxExtErrEventHDLR* handler = GetExtErrHandler())
        handler->Reset();
    RefreshErrorStatus(false);
}

void zolServerInterface::AbortCommands()
{
    zolGroupGuard group(*this);
    {
        m_clearingGuard.Lock();
        auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("AbortE"), m_handlers.get());
        SendEventCommand(std::move(entry), true);
        m_clearingGuard.Unlock();
    }
    Send("ClearAllErrors", vekString(), false);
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
    zolGroupGuard group(*this);
    Send(on ? "EnableUser" : "DisableUser", vekString(), wait);
}

bool zolServerInterface::ReQualify(bool wait)
{
    int errors = 0;
    bool sent = false;
    {
        zolGroupGuard group(*this);
        errors = m_commandErrorCount;
        sent = Send("ReQualify", vekString(), wait);
    }
    return !sent || m_commandErrorCount != errors || InError();
}

void zolServerInterface::OnServerDisconnected()
{
    if (GetEvents() != nullptr)
        GetEvents()->OnServerDisconnected();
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
    return m_propertyCache->Lookup(found, name, value, fresh);
}

bool zolServerInterface::GetToolProperty(bool found, const vekString& name, vekString& value, bool force)
{
    return m_propertyCache->Read(found, name, value, force);
}

vekString zolServerInterface::GetToolNameOf(bool found)
{
    vekClientTool* tool = GetTool(found);
    const vekString stored = tool != nullptr ? tool->GetName() : vekString();
    if (tool != nullptr && IsRealToolName(stored))
    {
        zolGroupGuard group(*this);
        return stored;
    }
    vekString value;
    GetToolProperty(found, "Name", value);
    tool = GetTool(found);
    return tool != nullptr ? tool->GetName() : vekString();
}

bool zolServerInterface::SelectTool(const vekString& name)
{
    zolGroupGuard group(*this);
    bool result = true;
    if (GetToolNameOf(false) != name)
    {
        const int errors = m_commandErrorCount;
        const bool connected = IsConnected();
        ChangeToolCommand(vekString("\"") + name + "\"", true);
        // The automatic clearing has already reset the current error of a refused change:
        // the count of command errors tells that it failed.
        if (!connected || m_commandErrorCount != errors || InError())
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
    return result;
}

bool zolServerInterface::SelectToolEx(bool found, const vekString& name)
{
    zolGroupGuard group(*this);
    bool result = false;
    const vekString quoted = vekString("\"") + name + "\"";
    bool succeeded = true;
    if (found)
    {
        if (!(m_toolManager->HasFoundTool() && m_toolManager->GetFoundToolName() == name))
            succeeded = SendAndCheck("FindTool", quoted);
    }
    else
    {
        if (GetErrorNumber() != 0)
            ResetErrorStatus();
        succeeded = SendAndCheck("SetTool", quoted);
    }
    if (succeeded && GetErrorNumber() == 0)
    {
        SetToolName(found, name);
        if (IsRealToolName(name))
            RefreshToolData(found);
        result = true;
    }
    return result;
}

void zolServerInterface::ChangeToolCommand(const vekString& quotedName, bool wait)
{
    Send("ChangeTool", quotedName, wait);
}

void zolServerInterface::EnumTools()
{
    zolGroupGuard group(*this);
    if (!InError())
    {
        m_toolNames.RemoveAll();
        Send("EnumTools", vekString(), true);
        RefreshErrorStatus(true);
    }
}

void zolServerInterface::EnumToolPropertiesOf(bool found)
{
    zolGroupGuard group(*this);
    if (found)
        m_toolManager->SetEnumTargetFound();
    else
        m_toolManager->SetEnumTargetCurrent();
    Send("EnumAllProp", found ? "FoundTool()" : "Tool()", true);
}

double zolServerInterface::GetAvrRadiusOf(bool found)
{
    if (!IsRealTool(found))
        return 0.0;
    return GetToolNumber(found, "AvrRadius");
}

bool zolServerInterface::GetPropertyLimitsOf(bool found, const vekString& name, double* min, double* max, double* def,
                                              double* act)
{
    return m_propertyCache->ReadLimits(found, name, min, max, def, act);
}

bool zolServerInterface::SetProperty(bool found, const vekString& name, double value, const vekString& text)
{
    return m_propertyCache->Write(found, name, value, text);
}

void zolServerInterface::RefreshToolData(bool found)
{
    zolGroupGuard group(*this);
    if (IsRealToolName(GetToolNameOf(found)))
    {
        GetAvrRadiusOf(found);
        GetProbeType(found);
        RefreshQualification(found);
        GetPosition(true);
    }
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
    zolGroupGuard group(*this);
    const vekString name = GetToolNameOf(found);
    Send("YQIsToolQualified", vekString("\"") + name + "\"", true);
    const auto* handler =
        dynamic_cast<const vekRxBoolHDLR*>(m_handlers->FindHandler(vekIPPRxUtils::GetCommandMask("YQIsToolQualified")));
    SetQualified(found, handler != nullptr && handler->GetValue());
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
    {
        zolGroupGuard group(*this);
        vekString value;
        GetToolProperty(false, "Alignment", value);
        if (GetErrorNumber() == 0 && GetTool(false) != nullptr)
            GetTool(false)->GetAlignment(primary, secondary);
    }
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
    m_toolLoader->LoadProperties(name);
}

void zolServerInterface::LoadAllToolProperties()
{
    m_toolLoader->LoadList({});
}

void zolServerInterface::LoadSomeToolProperties()
{
    // Only the positions the list has: a server with fewer tools gives fewer.
    m_toolLoader->LoadList({10, 17, 25});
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
    m_coordinateSystems->Enumerate();
}

vekString zolServerInterface::GetCoordSystem()
{
    return m_coordinateSystems->ReadCurrent();
}

void zolServerInterface::SetActiveCoordSystem(bool part)
{
    m_coordinateSystems->SetActive(part);
}

void zolServerInterface::LoadCoordSystem(const vekString& name)
{
    m_coordinateSystems->Load(name);
}

void zolServerInterface::DeleteCoordSystem(const vekString& name)
{
    m_coordinateSystems->Delete(name);
}

vekString zolServerInterface::GetErrorInfo(int number)
{
    {
        zolGroupGuard group(*this);
        vekString argument;
        argument.Format("%d", number);
        Send("GetErrorInfo", argument, true);
    }
    return m_errorInfoText;
}

void zolServerInterface::SaveNamedCsyTransformation(const vekCoordinateSystem& system)
{
    m_coordinateSystems->SaveNamed(system);
}

void zolServerInterface::GetCsyTransformation(const vekString& name, vekCoordinateSystem& system)
{
    m_coordinateSystems->ReadTransformation(name, system);
}

vekCoordinateSystem zolServerInterface::GetPartCsy()
{
    return m_coordinateSystems->ReadPartCsy();
}

void zolServerInterface::SetPartCsy(const vekCoordinateSystem& system)
{
    m_coordinateSystems->SetPartCsy(system);
}

void zolServerInterface::SetTransformationBuffer(const vekCoordinateSystem& system)
{
    m_coordinateSystems->SetTransformationBuffer(system);
}

void zolServerInterface::AddCoordSystemName(const vekString& name)
{
    m_coordinateSystems->AddName(name);
}

vekStringArray zolServerInterface::GetCoordSystemNames() const
{
    return m_coordinateSystems->GetNames();
}

void zolServerInterface::SetCurrentCsyName(const vekString& name)
{
    m_coordinateSystems->SetCurrentName(name);
}

const vekString& zolServerInterface::GetCurrentCsyName() const
{
    return m_coordinateSystems->GetCurrentName();
}

bool zolServerInterface::IsPartCsyActive() const
{
    return m_coordinateSystems->IsPartActive();
}

bool zolServerInterface::SendBuilt(const char* command, const vekString& arguments, bool wait)
{
    if (arguments.IsEmpty())
        return false;
    return Send(command, arguments, wait);
}

bool zolServerInterface::GoToCommand(const vekString& text, bool wait)
{
    return Send("GoTo", text, wait);
}

bool zolServerInterface::PtMeasCommand(const vekString& text, bool wait)
{
    return Send("PtMeas", text, wait);
}

bool zolServerInterface::ScanOnCircleCommand(const vekString& text, bool wait)
{
    return Send("ScanOnCircle", text, wait);
}

bool zolServerInterface::ScanOnHelixCommand(const vekString& text, bool wait)
{
    return Send("ScanOnHelix", text, wait);
}

bool zolServerInterface::ScanOnLineCommand(const vekString& text, bool wait)
{
    return Send("ScanOnLine", text, wait);
}

bool zolServerInterface::ScanOnCurveCommand(const vekString& text, bool wait)
{
    return Send("ScanOnCurve", text, wait);
}

bool zolServerInterface::ScanOnSurfaceCommand(const vekString& text, bool wait)
{
    zolGroupGuard group(*this);
    const bool sent = Send("YQScanOnSurface", text, wait);
    return sent;
}

bool zolServerInterface::GoToMove(const vekMove& move, int option)
{
    zolGroupGuard group(*this, zolGroupGuard::Kind::Motion);
    const bool sent = SendBuilt("GoTo", vekIPPRxGotoCmd().BuildArguments(move, option), false);
    return sent;
}

bool zolServerInterface::PtMeasMove(const vekMove& move)
{
    zolGroupGuard group(*this, zolGroupGuard::Kind::Motion);
    const bool sent = SendBuilt("PtMeas", vekIPPRxPtMeasCmd().BuildArguments(move), false);
    return sent;
}

bool zolServerInterface::ExecuteMoves(const vekMoveCO& moves)
{
    zolGroupGuard group(*this, zolGroupGuard::Kind::Motion);
    bool sent = true;
    for (int i = 0; i < moves.GetCount(); ++i)
    {
        const vekMove* move = moves.GetAt(i);
        if (move == nullptr)
            continue;
        const bool one = move->IsMeasuringMove() ? PtMeasMove(*move) : GoToMove(*move, vekIPPRxGotoCmd::ALIGN_HEAD_ANGLES);
        sent = sent && one;
    }
    ClearMoves();
    return sent;
}

bool zolServerInterface::SameOrientation(const vekHeadOrientation& a, const vekHeadOrientation& b)
{
    return std::fabs(a.GetA() - b.GetA()) <= 1e-9 && std::fabs(a.GetB() - b.GetB()) <= 1e-9;
}

bool zolServerInterface::OrientHead(const vekHeadOrientation& orientation, int option)
{
    {
        zolGroupGuard group(*this, zolGroupGuard::Kind::Motion);
        const vekMove move(vekMove::AUTO_INTERMEDIATE, orientation);
        if (!SameOrientation(orientation, m_position->GetHeadOrientation()))
            GoToText(vekIPPRxGotoCmd().BuildArguments(move, option), true);
        if (GetErrorNumber() == 0)
            GetPosition(true);
    }
    return GetErrorNumber() == 0;
}

vekMove zolServerInterface::GetPosition(bool refresh)
{
    {
        zolGroupGuard group(*this);
        if (refresh)
            ReadPosition();
    }
    vekMove position(*m_position);
    const vekCoordinate& mm = m_position->GetPosition();
    position.SetPosition(vekCoordinate(vekUnits::FromMM(mm.GetX()), vekUnits::FromMM(mm.GetY()), vekUnits::FromMM(mm.GetZ())),
                         m_position->GetMoveMachine());
    return position;
}

void zolServerInterface::ReadPosition()
{
    Send("Get", "X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C()", true);
}

void zolServerInterface::ReportPosition()
{
    vekMove position;
    {
        zolGroupGuard group(*this);
        position = GetPosition(true);
    }
    if (GetEvents() != nullptr)
        GetEvents()->OnPositionChanged(position);
}

vekVPointCO zolServerInterface::GetScanPoints() const
{
    return *m_scanPoints;
}

int zolServerInterface::GetMeasuredPointCount() const
{
    return MeasuredPoints().GetCount();
}

void zolServerInterface::ClearResults()
{
    ClearMoves();
    ClearMeasurements();
}

void zolServerInterface::ClearMeasurements()
{
    MeasuredPoints().Reset();
    m_scanPoints->Reset();
}

void zolServerInterface::ClearMoves()
{
    m_moves->Reset();
}

void zolServerInterface::RemoveLastMove()
{
    const int count = m_moves->GetCount();
    if (count == 0)
        return;
    if (m_moves->GetAt(count - 1)->IsMeasuringMove() && MeasuredPoints().GetCount() > 0)
        MeasuredPoints().RemoveAt(MeasuredPoints().GetCount() - 1);
    m_moves->RemoveAt(count - 1);
}

void zolServerInterface::RemoveFirstMove()
{
    if (m_moves->GetCount() == 0)
        return;
    if (m_moves->GetAt(0)->IsMeasuringMove() && MeasuredPoints().GetCount() > 0)
        MeasuredPoints().RemoveAt(0);
    m_moves->RemoveAt(0);
}

bool zolServerInterface::Synchronise(double x, double y, double z, double r, bool withR)
{
    zolGroupGuard group(*this);
    vekString arguments;
    {
        vekNLSNeutralNumbers neutral;
        arguments.Format("X(%.*lf), Y(%.*lf), Z(%.*lf)", LENGTH_DECIMALS, vekUnits::ToMM(x), LENGTH_DECIMALS,
                         vekUnits::ToMM(y), LENGTH_DECIMALS, vekUnits::ToMM(z));
        if (withR)
        {
            vekString rotary;
            rotary.Format(", R(%.*lf)", LENGTH_DECIMALS, r);
            arguments += rotary;
        }
    }
    Send("JQSynchronise", arguments, true);
    ResetErrorStatus();
    return true;
}

bool zolServerInterface::ScanOnCircleArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                                         const vekAngle& delta, const vekAngle& surfaceAngle, const vekAngle& step)
{
    return m_scans->CircleArc(centre, start, normal, delta, surfaceAngle, step);
}

bool zolServerInterface::ScanOnCircleRadians(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                                             double delta, double surfaceAngle, double step)
{
    return ScanOnCircleArc(centre, start, normal, vekAngle(1, delta), vekAngle(1, surfaceAngle), vekAngle(1, step));
}

bool zolServerInterface::ScanOnHelixArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                                        double delta, double surfaceAngle, double step, double pitch)
{
    return m_scans->HelixArc(centre, start, normal, delta, surfaceAngle, step, pitch);
}

bool zolServerInterface::ScanOnLineWithHint(const vekCoordinate& start, const vekCoordinate& end, const vekVector& normal,
                                            double stepWidth, double angle, double form)
{
    return m_scans->LineWithHint(start, end, normal, stepWidth, angle, form);
}

bool zolServerInterface::ScanProfile(int mode, bool closed, bool atNominals, double angle, const vekSurfaceProfileCO& profile)
{
    return m_scans->Profile(mode, closed, atNominals, angle, profile);
}

bool zolServerInterface::ScanOnCurveProfile(bool closed, double pitch, double angle, bool atNominals,
                                            const vekSurfaceProfileCO& profile)
{
    return m_scans->CurveProfile(closed, pitch, angle, atNominals, profile);
}

bool zolServerInterface::ScanOnSurfaceProfile(int mode, double pitch, double spacing, const vekSurfaceProfileCO& profile,
                                              vekString* text)
{
    return m_scans->SurfaceProfile(mode, pitch, spacing, profile, text);
}

bool zolServerInterface::ScanSurfaceProfile(const vekSurfaceProfileCO& profile)
{
    return m_scans->WholeSurfaceProfile(profile);
}

bool zolServerInterface::ScanInCylEndIsPlane(const vekString& text)
{
    return m_scans->InCylEndIsPlane(text);
}

bool zolServerInterface::ScanInPlaneEndIsSphere(const vekString& text)
{
    return m_scans->InPlaneEndIsSphere(text);
}

double zolServerInterface::GetPointPitch()
{
    return GetToolNumber(false, "ScanPar.PointPitch");
}

void zolServerInterface::SetPointPitch(double value)
{
    SetProperty(false, "ScanPar.PointPitch", value, "VOIDVALUE");
}

double zolServerInterface::GetScanTurns(bool found)
{
    return GetToolNumber(found, "ScanPar.Revolutions");
}

vekError zolServerInterface::InhibitCommand(bool on)
{
    if (!m_probeChecksOff)
    {
        zolGroupGuard group(*this);
        Send(on ? "YQInhibit" : "YQUninhibit", vekString(), false);
    }
    return vekError();
}

vekError zolServerInterface::Inhibit(bool on)
{
    return InhibitCommand(on);
}

bool zolServerInterface::IsSupportedProbeType(int mode)
{
    if (m_probeChecksOff)
        return true;
    const int type = GetProbeType(false);
    if (mode != 0 && mode != 1)
        return false;
    return type == 102 || type == 113 || type == 203;
}

bool zolServerInterface::SetHeadReferenceAxes(const vekVector& a, const vekVector& b)
{
    vekVector c;
    if (!a.IsValid() || !b.IsValid() || a.IsParallel(b) || !b.CrossProduct(a, c))
        return false;
    vekHeadOrientation::Mount mount = vekHeadOrientation::GetMount();
    mount.m_aAxis = a;
    mount.m_bAxis = b;
    mount.m_secondary = c;
    vekHeadOrientation::SetMount(mount);
    return true;
}

int zolServerInterface::GetLengthUnit()
{
    return vekUnits::GetLengthUnit();
}

void zolServerInterface::SetLengthUnit(int unit)
{
    vekUnits::SetLengthUnit(unit);
}

bool zolServerInterface::CreateTool(const vekString& name)
{
    return m_toolAdministration->Create(name);
}

bool zolServerInterface::DeleteTool(const vekString& name)
{
    return m_toolAdministration->Delete(name);
}

bool zolServerInterface::RenameTool(const vekString& name, const vekString& newName)
{
    return m_toolAdministration->Rename(name, newName);
}

bool zolServerInterface::CalibrateTool(double d1, double d2, double d3, double d4, const vekVector& u, double d5, double d6,
                                       double d7, double d8, const vekVector& w, double value)
{
    return m_toolAdministration->Calibrate(d1, d2, d3, d4, u, d5, d6, d7, d8, w, value);
}

void zolServerInterface::GetSphereResult(vekCoordinate& centre, double& sphericity) const
{
    centre = *m_sphereCentre;
    sphericity = m_sphericity;
}

void zolServerInterface::GetEOffset(vekCoordinate& offset)
{
    m_toolAdministration->GetEOffset(offset);
}

void zolServerInterface::SetEOffset(const vekCoordinate& offset)
{
    m_toolAdministration->SetEOffset(offset);
}

void zolServerInterface::AlignToolCommand(const vekVector& primary, const vekVector& secondary, double a, double b)
{
    m_toolAdministration->Align(primary, secondary, a, b);
}

int zolServerInterface::GetNamedToolAlignment(const vekString& name, vekVector& primary, vekVector& secondary)
{
    return m_toolAdministration->GetNamedAlignment(name, primary, secondary);
}

bool zolServerInterface::GetRefToolAlignment(vekVector& out1, vekVector& out2)
{
    return m_toolAdministration->GetRefToolAlignment(out1, out2);
}

void zolServerInterface::OnScanPoint(const vekVPoint& point)
{
    vekVPoint copy(point);
    if (m_normaliseScanVectors)
        copy.GetVectorRef().Normalise();
    m_scanPoints->Add(copy);
}

void zolServerInterface::FireScanData()
{
    if (GetEvents() != nullptr)
        GetEvents()->OnScanData();
}

void zolServerInterface::OnPtMeasEvent(const vekVPoint& point, const vekHeadOrientation& orientation)
{
    const double radius = GetAvrRadius();
    MeasuredPoints().AddCopy(vekMeasuredPoint(point.GetPoint(), point.GetVector(), radius, 0.0));
    vekMove touch(vekMove::TOUCH_TRIGGER_POINT, point.GetPoint(), orientation);
    touch.SetVector(point.GetVector());
    m_moves->Add(touch);
    if (GetEvents() != nullptr)
        GetEvents()->OnPointMeasured();
}

void zolServerInterface::OnGoToEvent(const vekVPoint& point, const vekHeadOrientation& orientation)
{
    m_moves->Add(vekMove(vekMove::USER_INTERMEDIATE, point.GetPoint(), orientation));
    if (GetEvents() != nullptr)
        GetEvents()->OnGoToEvent();
}

void zolServerInterface::OnPositionReport(const vekMove& move)
{
    if (move == *m_position)
        return;
    *m_position = move;
    if (GetEvents() != nullptr)
        GetEvents()->OnPositionChanged(move);
}

void zolServerInterface::OnKeyPress(const vekString& key)
{
    m_keyText = key;
    if (GetEvents() == nullptr)
        return;
    if (key == "F1")
        GetEvents()->OnKeyF1();
    else
        GetEvents()->OnKeyPress();
}

void zolServerInterface::OnSetPropEvent(const vekString& text)
{
    if (vekRxToolPropHDLR* handler = GetPropertyHandler())
        handler->OnData(text);
    if (GetEvents() != nullptr)
        GetEvents()->OnPropertyChanged();
}

void zolServerInterface::OnChangeToolEvent(const vekString& name)
{
    SetCurrentToolName(name);
    RefreshToolData(false);
    if (GetEvents() != nullptr)
        GetEvents()->OnToolChanged(name);
}

void zolServerInterface::OnSphereResult(const vekCoordinate& centre, double sphericity)
{
    *m_sphereCentre = centre;
    m_sphericity = sphericity;
    vekString value;
    GetToolProperty(false, "AvrRadius", value, true);
    SetQualified(false, false);
    RefreshQualification(false);
}

bool zolServerInterface::ScanArc(const vekArc& arc)
{
    return m_scans->Arc(arc);
}

bool zolServerInterface::ScanLine(const vekLine& line)
{
    return m_scans->Line(line);
}

vekParameterList zolServerInterface::GetToolPropertyListOf(bool found)
{
    const vekClientTool* tool = GetTool(found);
    return tool != nullptr ? tool->GetPropertyNames() : vekParameterList();
}

vekParameterList zolServerInterface::GetToolPropertyList()
{
    return GetToolPropertyListOf(false);
}

vekStringArray zolServerInterface::EnumerateTools()
{
    EnumTools();
    return m_toolNames;
}

void zolServerInterface::RefreshCurrentToolProperties()
{
    if (!IsRealTool(false))
        return;
    EnumToolPropertiesOf(false);
    RefreshToolData(false);
}

void zolServerInterface::GetCalibrationPartLocation(vekCoordinate& location)
{
    vekString value;
    GetToolProperty(false, "CalibrationPart.Location", value);
    location = GetTool(false) != nullptr ? GetTool(false)->GetCalibrationPartLocation() : vekCoordinate();
}

bool zolServerInterface::SendAndCheck(const char* command, const vekString& arguments)
{
    const int errors = m_commandErrorCount;
    return Send(command, arguments, true) && m_commandErrorCount == errors;
}

double zolServerInterface::GetToolNumber(bool found, const vekString& name)
{
    return m_propertyCache->ReadNumber(found, name);
}

void zolServerInterface::SetPropertyCache(bool on)
{
    m_propertyCache->SetOn(on);
}

bool zolServerInterface::IsPropertyCacheOn() const
{
    return m_propertyCache->IsOn();
}

const vekCoordinateSystem& zolServerInterface::GetTransformationBuffer() const
{
    return m_coordinateSystems->GetTransformationBuffer();
}
