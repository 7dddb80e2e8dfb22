/*
 * Carries a client's session with a measuring server: commands go out through the command manager,
 * and answers come back through the handlers registered here, which call the zolRxEvents
 * operations of this class. Much of the work sits in helpers for errors, results, motion, tools,
 * coordinate systems and scans, which send through this object again. Commands run inside nested
 * groups, and the events object hears of completion through them. SetEvents has to register the
 * handlers before Initialise connects, and Initialise opens the session that Disconnect ends.
 */
#include "zolServerInterface.h"
#include "zolGroupGuard.h"
#include "zolCommandGroupRing.h"
#include "zolCoordinateSystems.h"
#include "zolErrorQueue.h"
#include "zolMeasurementResults.h"
#include "zolMotion.h"
#include "zolToolPropertyCache.h"
#include "zolScanBuilder.h"
#include "zolToolAdministration.h"
#include "zolToolLoader.h"
#include "zolToolSelection.h"

#include "vekIPPDMEClient.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTaggedEntry.h"
#include "vekIPPRxUtils.h"
#include "vekRxBoolHDLR.h"
#include "vekRxExtErrEventHDLR.h"
#include "vekRxHDLR.h"
#include "vekCoordinateSystem.h"
#include "vekRxCsyTransformHDLR.h"
#include "vekRxCsyHDLR.h"
#include "vekRxEnumAllProp.h"
#include "vekRxEnumCoordSystemHDLR.h"
#include "vekRxGetErrorInfo.h"
#include "vekRxToolAlignmentHDLR.h"
#include "vekRxToolEnumHDLR.h"
#include "vekRxToolPropHDLR.h"
#include "vekServerEvents.h"
#include "vekAngle.h"
#include "vekParameterList.h"
#include "vekMove.h"
#include "vekRxPointHDLR.h"
#include "vekRxScanDataHDLR.h"
#include "vekRxServerEventHDLR.h"
#include "vekUnits.h"
#include "vekVPointCO.h"

// Each helper receives this object while it is still being built, so a helper's constructor may
// keep the reference but must not call back: the helpers made after it are still null. No handler
// is registered yet; SetEvents does that.
zolServerInterface::zolServerInterface()
    : m_groups(std::make_unique<zolCommandGroupRing>(GROUP_RING_SIZE)),
      m_commandManager(std::make_unique<vekIPPRxCommandMGR>()), m_handlers(std::make_unique<vekIPPRxHandlerCO>()),
      m_toolManager(std::make_unique<vekClientToolMGR>())
{
    m_errors = std::make_unique<zolErrorQueue>(*this);
    m_results = std::make_unique<zolMeasurementResults>(MeasuredPoints());
    m_motion = std::make_unique<zolMotion>(*this);
    m_tools = std::make_unique<zolToolSelection>(*this);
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

// The events object is set before the handlers are made, and the handlers are registered even when
// it is null; the calls to it in this class test for null first.
void zolServerInterface::SetEvents(vekServerEvents* events)
{
    vekServerInterface::SetEvents(events);
    RegisterHandlers();
}

// Besides the handlers this sets the starting state: length unit and decimals, a reset error
// queue, reset command groups and the tool name UnKnownTool. The unit and the decimals are static
// settings of vekUnits, so they apply to every interface in the process.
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
    m_errors->Reset();
    m_groups->Reset();
    m_toolManager->SetCurrentTool("UnKnownTool");
}

// The cast also answers null when the handler found for the group is of another type, so callers
// must test the result.
vekRxExtErrEventHDLR* zolServerInterface::GetExtErrHandler() const
{
    return dynamic_cast<vekRxExtErrEventHDLR*>(m_handlers->FindHandler(VEK_IPP_GROUP_XTD_ERR));
}

// The manager is tested for null because the destructor resets it first: a call arriving while it
// is being torn down then answers false. IsBusy and NotifyManager keep the same rule.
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

// Closing the session also forgets the move report tag. The daemon belonged to that session, and a
// kept tag would stop SetMoveReports from starting a new one in the next.
void zolServerInterface::SetSessionOpen(bool open)
{
    m_sessionOpen = open;
    if (!open)
        m_moveReportTag = 0;
}

// False without a connection. With one, checkErrors decides: when it is off the answer is true
// even if StartSession or homing failed, when it is on a current error gives false. Homing and the
// choice of coordinate system happen only when home is set, and the session is marked open only if
// StartSession left no error.
bool zolServerInterface::Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags)
{
    bool connected = false;
    bool result = false;
    {
        zolGroupGuard group(*this);
        connected = m_commandManager->Connect(m_host, m_handlers.get(), retries, interval, port);
        if (connected)
        {
            // EndSession is not waited for, StartSession is: its outcome must be in before InError
            // is asked.
            Send("EndSession", vekString(), false);
            Send("StartSession", vekString(), true);
            if (!InError())
            {
                // Brings in the server's extended error status, which InError and IsHomed read
                // from the handler; without it IsHomed below would judge by whatever the handler
                // held before.
                RefreshErrorStatus(false);
                if (!InError() && home)
                {
                    // A machine that is already homed is not sent Home again.
                    if (!IsHomed())
                    {
                        HomeCommand(true);
                        RefreshErrorStatus(false);
                    }
                    // A machine homed before keeps whatever system the server had: it is chosen
                    // here either way.
                    if (!InError())
                    {
                        // Bit 0 of flags leaves the server's system as it is: flags 1 or 3 skip
                        // the choice, 0 or 2 make it.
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

// EndSession is sent only for a session that was opened and still has its connection, but the
// client is disconnected and the session marked closed in either case, so a second call sends no
// commands.
void zolServerInterface::Disconnect()
{
    {
        zolGroupGuard group(*this);
        if (IsConnected() && m_sessionOpen)
        {
            // The move report daemon is stopped while the session can still take the command.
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

// Sends nothing unless the session is open, an error is current and the clearing guard is free.
// The guard is held over the waited command and the status read after it, so a call made from an
// event or answer in that time does not start a second clearing. The answer looks at the error
// number alone, not at the handler's status.
bool zolServerInterface::ClearAllErrors()
{
    {
        zolGroupGuard group(*this);
        if (m_sessionOpen && InError() && !m_errors->GetClearingGuard().IsLocked())
        {
            m_errors->GetClearingGuard().Lock();
            Send("ClearAllErrors", vekString(), true);
            ResetErrorStatus();
            m_errors->GetClearingGuard().Unlock();
        }
    }
    return GetErrorNumber() == 0;
}

vekString zolServerInterface::GetErrorText() const
{
    return m_errors->GetText();
}

// Sends nothing: the answer is what the extended error handler gathered last, and false when there
// is no handler. RefreshErrorStatus has to run first for a current answer, as it does in
// Initialise.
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

// Mode 1 adds ER() to both reports; any other mode leaves it out. The touch report carries the
// tool angles Tool.A() and Tool.B(), the scan report does not in either mode.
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

// m_moveReportTag is the state: 0 means no daemon was started, a positive value is the tag of the
// one that is running. Switching on twice or off twice therefore sends nothing the second time.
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
        // Tag 7 is sent as E0007.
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

// End stands first in the condition so that it runs even with an error current or no events
// object; those two only hold back the event.
void zolServerInterface::EndGroup()
{
    if (m_groups->End() && GetErrorNumber() == 0 && GetEvents() != nullptr)
        GetEvents()->OnCommandsComplete();
}

// Passes the notification as a callback, and the ring decides whether it runs. Unlike EndGroup,
// the callback does not look at the error number; notify is the caller's way to hold the event
// back.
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

// Needs an open group and a connection, otherwise the entry is dropped unsent and the answer is
// false. AddCommand must come before the send: with wait, the answer can be handled before the
// manager's SendCommand returns, and its completion has to find the command counted.
bool zolServerInterface::SendCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait)
{
    if (!IsConnected() || !m_groups->HasGroup())
        return false;
    m_groups->AddCommand();
    const bool sent = m_commandManager->SendCommand(std::move(entry), wait);
    EndGroup();
    return sent;
}

// Works as SendCommand does, but answers the tag of the event command, or -1 when nothing was
// sent. The callers here, SetMoveReports and AbortCommands, open the group it needs.
int zolServerInterface::SendEventCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait)
{
    if (!IsConnected() || !m_groups->HasGroup())
        return -1;
    m_groups->AddCommand();
    const int tag = m_commandManager->SendEventCommand(std::move(entry), wait);
    EndGroup();
    return tag;
}

// Opens its own group, so a single command can be sent without one around it; inside a caller's
// group it only nests. The answer says that the command was sent, not that the server carried it
// out, even with wait: errors come through the error queue and InError.
bool zolServerInterface::Send(const char* command, const vekString& arguments, bool wait)
{
    zolGroupGuard group(*this);
    auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask(command), m_handlers.get(), arguments);
    const bool sent = SendCommand(std::move(entry), wait);
    return sent;
}

// Two sources count: the error number of the queue, and the extended status and error list held by
// the handler. RefreshErrorStatus brings the second up to date.
bool zolServerInterface::InError() const
{
    if (GetErrorNumber() != 0)
        return true;
    const vekRxExtErrEventHDLR* handler = GetExtErrHandler();
    return handler != nullptr && (handler->HasErrors() || handler->GetErrStatus());
}

void zolServerInterface::ReportCommandError(const vekIppRxErrorPTR& error)
{
    m_errors->Report(error, false);
}

void zolServerInterface::ReportServerError(const vekIppRxErrorPTR& error)
{
    m_errors->Report(error, true);
}

// The handler is emptied before the question, so errors it held earlier do not mix with the new
// answer, and the wait lets the answer come in before the event fires or the caller tests InError.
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

// AbortE goes out as an event command and is waited for while the clearing guard is held, so
// ClearAllErrors does nothing if something calls it during the wait. The clearing that follows is
// sent directly and needs neither an open session nor a current error.
void zolServerInterface::AbortCommands()
{
    zolGroupGuard group(*this);
    {
        m_errors->GetClearingGuard().Lock();
        auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("AbortE"), m_handlers.get());
        SendEventCommand(std::move(entry), true);
        m_errors->GetClearingGuard().Unlock();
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
    return m_errors->GetNumber();
}

int zolServerInterface::GetErrorCode() const
{
    return m_errors->GetCode();
}

void zolServerInterface::EnableUser(bool on, bool wait)
{
    zolGroupGuard group(*this);
    Send(on ? "EnableUser" : "DisableUser", vekString(), wait);
}

// True means trouble here: the command was not sent, the count of command errors changed while it
// ran, or an error is current. With wait off, an error answer arriving later is not seen.
bool zolServerInterface::ReQualify(bool wait)
{
    int errors = 0;
    bool sent = false;
    {
        zolGroupGuard group(*this);
        errors = m_errors->GetCommandErrorCount();
        sent = Send("ReQualify", vekString(), wait);
    }
    return !sent || m_errors->GetCommandErrorCount() != errors || InError();
}

// The event goes out first, while m_sessionOpen is still as it was; only then are the session and
// the move report tag dropped.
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

// The flag found has the same sense all through this class: true picks the manager's found tool,
// false the current one.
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
    return zolToolSelection::IsRealToolName(name);
}

bool zolServerInterface::IsRealTool(bool found)
{
    return m_tools->IsRealTool(found);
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
    return m_tools->GetName(found);
}

bool zolServerInterface::SelectTool(const vekString& name)
{
    return m_tools->Select(name);
}

bool zolServerInterface::SelectToolEx(bool found, const vekString& name)
{
    return m_tools->SelectEx(found, name);
}

void zolServerInterface::ChangeToolCommand(const vekString& quotedName, bool wait)
{
    Send("ChangeTool", quotedName, wait);
}

void zolServerInterface::EnumTools()
{
    m_tools->EnumTools();
}

void zolServerInterface::EnumToolPropertiesOf(bool found)
{
    m_tools->EnumProperties(found);
}

double zolServerInterface::GetAvrRadiusOf(bool found)
{
    return m_tools->GetAvrRadius(found);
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
    m_tools->RefreshData(found);
}

void zolServerInterface::SetQualified(bool found, bool qualified)
{
    m_tools->SetQualified(found, qualified);
}

bool zolServerInterface::IsQualifiedCached()
{
    return m_tools->IsQualifiedCached();
}

void zolServerInterface::RefreshQualification(bool found)
{
    m_tools->RefreshQualification(found);
}

int zolServerInterface::GetProbeType(bool found)
{
    return m_tools->GetProbeType(found);
}

int zolServerInterface::GetToolAlignment(vekVector& primary, vekVector& secondary)
{
    return m_tools->GetAlignment(primary, secondary);
}

void zolServerInterface::StoreToolAlignment(const vekVector& primary, const vekVector& secondary)
{
    m_tools->StoreAlignment(primary, secondary);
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
    m_tools->SetPropertyEntry(name, type);
}

void zolServerInterface::SetToolPropertyValue(bool found, const vekString& name, const vekString& text)
{
    m_tools->SetPropertyValue(found, name, text);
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

// The command waits so that the response handler can deliver the text before m_errorInfoText is
// returned.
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

// Response handlers deliver the transformation the server answered here. The surface scan reads it
// back through GetTransformationBuffer and passes it to its builder together with IsPartCsyActive.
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

// An empty text is how a command builder refuses its values, so nothing is sent for it. A command
// that takes no arguments must go through Send instead, as Home does.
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
    return m_motion->GoTo(move, option);
}

bool zolServerInterface::PtMeasMove(const vekMove& move)
{
    return m_motion->PtMeas(move);
}

bool zolServerInterface::ExecuteMoves(const vekMoveCO& moves)
{
    return m_motion->Execute(moves);
}

bool zolServerInterface::OrientHead(const vekHeadOrientation& orientation, int option)
{
    return m_motion->OrientHead(orientation, option);
}

vekMove zolServerInterface::GetPosition(bool refresh)
{
    return m_motion->GetPosition(refresh);
}

// Asks for the position and waits. The values do not come back from here: the answer reaches
// OnPositionReport, which stores them in m_motion for GetPosition to copy.
void zolServerInterface::ReadPosition()
{
    Send("Get", "X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C()", true);
}

void zolServerInterface::ReportPosition()
{
    m_motion->ReportPosition();
}

vekVPointCO zolServerInterface::GetScanPoints() const
{
    return m_results->GetScanPoints();
}

int zolServerInterface::GetMeasuredPointCount() const
{
    return m_results->GetMeasuredPointCount();
}

// Empties the moves as well as the measured and scanned points, so what a caller wants to keep has
// to be fetched before a scan that clears the results is started.
void zolServerInterface::ClearResults()
{
    m_results->Clear();
}

void zolServerInterface::ClearMeasurements()
{
    m_results->ClearMeasurements();
}

void zolServerInterface::ClearMoves()
{
    m_results->ClearMoves();
}

void zolServerInterface::RemoveLastMove()
{
    m_results->RemoveLastMove();
}

void zolServerInterface::RemoveFirstMove()
{
    m_results->RemoveFirstMove();
}

bool zolServerInterface::Synchronise(double x, double y, double z, double r, bool withR)
{
    return m_motion->Synchronise(x, y, z, r, withR);
}

bool zolServerInterface::ScanOnCircleArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                                         const vekAngle& delta, const vekAngle& surfaceAngle, const vekAngle& step)
{
    return m_scans->CircleArc(centre, start, normal, delta, surfaceAngle, step);
}

// The vekAngle unit 1 stands for radians. All three angles are given so, while ScanArc passes its
// step with unit 0, in degrees.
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

// With m_probeChecksOff set no command goes out. The returned vekError is default-made in both
// cases and does not tell whether something was sent.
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
    return m_tools->IsSupportedProbeType(mode);
}

bool zolServerInterface::SetHeadReferenceAxes(const vekVector& a, const vekVector& b)
{
    return zolMotion::SetHeadReferenceAxes(a, b);
}

int zolServerInterface::GetLengthUnit()
{
    return vekUnits::GetLengthUnit();
}

// A static setting of vekUnits shared by the whole process. It changes what GetPosition returns
// and how Synchronise reads its lengths, but not the stored position, which stays in millimetres.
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
    m_toolAdministration->GetSphereResult(centre, sphericity);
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

// Points are stored one by one without an event; listeners hear of them when FireScanData runs.
void zolServerInterface::OnScanPoint(const vekVPoint& point)
{
    m_results->AddScanPoint(point);
}

void zolServerInterface::FireScanData()
{
    if (GetEvents() != nullptr)
        GetEvents()->OnScanData();
}

// The radius stored with the touch is the value GetAvrRadius gives at this moment, so a later tool
// change does not alter it. The results are complete before the event, and a listener can read the
// new point at once.
void zolServerInterface::OnPtMeasEvent(const vekVPoint& point, const vekHeadOrientation& orientation)
{
    m_results->AddTouch(point, orientation, GetAvrRadius());
    if (GetEvents() != nullptr)
        GetEvents()->OnPointMeasured();
}

void zolServerInterface::OnGoToEvent(const vekVPoint& point, const vekHeadOrientation& orientation)
{
    m_results->AddGoTo(point, orientation);
    if (GetEvents() != nullptr)
        GetEvents()->OnGoToEvent();
}

void zolServerInterface::OnPositionReport(const vekMove& move)
{
    m_motion->OnPositionReport(move);
}

// The key is stored before the events are looked at, so m_keyText holds it even without a listener
// and is up to date inside the event. F1 has an event of its own, and OnKeyPress is not raised for
// it.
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

// The event text is fed to the handler of GetProp, so a property changed on the server takes the
// same path as an answer to a question. The listener is told afterwards, when the handler has had
// the new text.
void zolServerInterface::OnSetPropEvent(const vekString& text)
{
    if (vekRxToolPropHDLR* handler = GetPropertyHandler())
        handler->OnData(text);
    if (GetEvents() != nullptr)
        GetEvents()->OnPropertyChanged();
}

// The order matters: the new name is set first so that the refresh concerns the new tool, and the
// listener is told last, after both.
void zolServerInterface::OnChangeToolEvent(const vekString& name)
{
    SetCurrentToolName(name);
    RefreshToolData(false);
    if (GetEvents() != nullptr)
        GetEvents()->OnToolChanged(name);
}

void zolServerInterface::OnSphereResult(const vekCoordinate& centre, double sphericity)
{
    m_toolAdministration->OnSphereResult(centre, sphericity);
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
    return m_tools->GetPropertyList(found);
}

vekParameterList zolServerInterface::GetToolPropertyList()
{
    return GetToolPropertyListOf(false);
}

vekStringArray zolServerInterface::EnumerateTools()
{
    return m_tools->EnumerateTools();
}

void zolServerInterface::RefreshCurrentToolProperties()
{
    m_tools->RefreshCurrentProperties();
}

void zolServerInterface::GetCalibrationPartLocation(vekCoordinate& location)
{
    m_tools->GetCalibrationPartLocation(location);
}

// Compares error counts instead of asking InError, so an error left from an earlier command does
// not fail this one. The count is taken before the waited send: 3 before and 4 after gives false.
// A command that was not sent gives false as well.
bool zolServerInterface::SendAndCheck(const char* command, const vekString& arguments)
{
    const int errors = m_errors->GetCommandErrorCount();
    return Send(command, arguments, true) && m_errors->GetCommandErrorCount() == errors;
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

int zolServerInterface::GetCommandErrorCount() const
{
    return m_errors->GetCommandErrorCount();
}

const vekIppRxErrorPTR& zolServerInterface::GetCurrentError() const
{
    return m_errors->GetCurrent();
}

// Whoever holds this lock keeps ClearAllErrors from sending; it must be released again, or errors
// can no longer be cleared that way.
vekLock& zolServerInterface::GetClearingGuard()
{
    return m_errors->GetClearingGuard();
}

void zolServerInterface::AddToolName(const vekString& name)
{
    m_tools->AddToolName(name);
}

vekStringArray zolServerInterface::GetToolNames() const
{
    return m_tools->GetToolNames();
}

// The live list, not a copy: touches, removals and ClearMoves change it under the caller, and
// ExecuteMoves empties it after sending.
const vekMoveCO& zolServerInterface::GetMoves() const
{
    return m_results->GetMoves();
}

// Applies to points added from now on; those already stored keep their vectors.
void zolServerInterface::SetNormaliseScanVectors(bool on)
{
    m_results->SetNormaliseScanVectors(on);
}

bool zolServerInterface::GetNormaliseScanVectors() const
{
    return m_results->GetNormaliseScanVectors();
}

bool zolServerInterface::SameOrientation(const vekHeadOrientation& a, const vekHeadOrientation& b)
{
    return zolMotion::SameOrientation(a, b);
}

// A reference to the kept position, in millimetres, which the next differing report overwrites;
// GetPosition gives a converted copy instead.
const vekMove& zolServerInterface::GetLastPosition() const
{
    return m_motion->GetLastPosition();
}
