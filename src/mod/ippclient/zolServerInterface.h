#pragma once
// One I++ client session towards a downstream I++ server, the server interface over the
// command manager: opens and closes the session, sends commands in command groups, records
// and reports the errors of commands and of the server, and raises the hooks of its event
// sink. Query results are copies, as the server interface promises.
//
// Command groups: every operation brackets its sends in a group; a group stays open until
// the server has completed every command sent in it, and OnCommandsComplete tells the sink
// when the last open group closed. Completions are booked to the oldest open group (the
// server completes in sending order). The groups are kept in a ring of GROUP_RING_SIZE
// records that grows when every record is in use, so an open group is never overwritten.
//
// Errors: a command answered with an error is reported through OnError, a server error
// (extended error status, error events) through OnServerError; both are then cleared with
// ClearAllErrors(). Errors that arrive while one is being reported are queued once per
// error number and reported afterwards in arrival order.
//
// Everything runs on the user-interface thread; the command manager's waits let the
// handlers (and so the hooks) run inside an operation.
//
// This class holds the session and the sending of commands in groups; the parts live in
// classes it owns, behind the same operations: the command groups in zolCommandGroupRing,
// the current error and the queued errors in zolErrorQueue, the moves and points gathered
// in zolMeasurementResults, the motions and the reported position in zolMotion, the current
// and found tool in zolToolSelection, the coordinate systems in zolCoordinateSystems, the
// scans in zolScanBuilder, the tools' cached properties in zolToolPropertyCache, the tool
// administration and calibration in zolToolAdministration, the reading of the server's tools
// in zolToolLoader. The response handlers reach it through zolRxEvents.

#include "vekServerInterface.h"
#include "vekClientToolMGR.h"
#include "vekIPPRxCommandMGR.h"
#include "vekIPPRxHandlerCO.h"
#include "vekIppRxErrorPTR.h"
#include "vekIppRxErrorPTRCO.h"
#include "vekLock.h"
#include "vekError.h"
#include "vekStringArray.h"
#include "zolRxEvents.h"

#include <memory>

class vekIPPRxTaggedEntry;
class zolCommandGroupRing;
class zolCoordinateSystems;
class zolErrorQueue;
class zolMeasurementResults;
class zolMotion;
class zolToolSelection;
class zolToolPropertyCache;
class zolScanBuilder;
class zolToolAdministration;
class zolToolLoader;
class vekMask;
class vekRxExtErrEventHDLR;
class vekServerEvents;
class vekClientTool;
class vekCoordinateSystem;
class vekRxToolPropHDLR;
class vekVector;
class vekCoordinate;
class vekAngle;
class vekArc;
class vekHeadOrientation;
class vekLine;
class vekParameterList;
class vekMeasuredPointCO;
class vekMove;
class vekMoveCO;
class vekSurfaceProfileCO;
class vekVPoint;
class vekVPointCO;

class zolServerInterface : public vekServerInterface, public zolRxEvents
{
public:
    static constexpr int GROUP_RING_SIZE = 1000;
    // Decimals of lengths sent to the server (the session's length-decimals count).
    static constexpr int LENGTH_DECIMALS = 4;

    // No host, no sink, no handlers.
    zolServerInterface();
    // Stores the host and installs the sink, which registers the handlers. The sink is not
    // owned and must outlive the interface.
    zolServerInterface(const vekString& host, vekServerEvents* events);
    zolServerInterface(const zolServerInterface&) = delete;
    zolServerInterface& operator=(const zolServerInterface&) = delete;
    // Closes a connected client; sends nothing.
    ~zolServerInterface() override;

    // Stores the sink, registers the handlers, sets the length unit (process-wide) to
    // millimetres, resets the current error and the groups and makes "UnKnownTool" the
    // current tool.
    void SetEvents(vekServerEvents* events) override;

    // Connects (retries further attempts interval seconds apart; port 0 the configured
    // one), ends a session a previous client left open, starts the session, reads the error
    // status and, with home, homes the machine when it is not homed and (unless bit 0 of
    // flags) selects the machine coordinate system. True when connected and, with
    // checkErrors, not in error afterwards.
    bool Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags) override;
    // Stops the move reports and ends the session when it is open, then closes the
    // connection. Later operations send nothing.
    void Disconnect() override;

    // Sends "ClearAllErrors()" and waits when the session is open, the interface is in
    // error and no clearing is under way. True when no error is current afterwards.
    bool ClearAllErrors() override;
    // The current error's text.
    vekString GetErrorText() const override;
    // The homed flag of the last extended error status read.
    bool IsHomed() override;
    // Home(), waiting with wait (then the error status is read again). Answers IsHomed.
    bool HomeAndCheck(bool wait) override;
    virtual void HomeCommand(bool wait);
    // Report formats of points and scans; mode 1 adds ER().
    void SetReportFormats(int mode) override;
    // Starts (on) or stops (off) the move-report daemon OnMoveReportE.
    void SetMoveReports(bool on) override;
    void UseMachineCsy() override;

    // Groups.
    void BeginGroup();
    void BeginMotionGroup();
    void EndGroup();
    // True when no group is open with commands the server has not completed.
    bool AllGroupsIdle() const;
    // The motion flag of the oldest open group.
    bool IsMotionGroupRunning() const;
    // Records in the ring (GROUP_RING_SIZE, more once it had to grow).
    int GetGroupRingSize() const;
    // Groups open with commands the server has not completed.
    int GetOpenGroupCount() const;

    // Sends the entry in the open group when the client is connected; nothing otherwise.
    // False when nothing was sent or a wait ran out.
    bool SendCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait);
    // The same with an event tag; the tag number, or -1 when nothing was sent.
    int SendEventCommand(std::unique_ptr<vekIPPRxTaggedEntry> entry, bool wait);
    // A command without arguments or with the argument text, by its I++ name.
    bool Send(const char* command, const vekString& arguments, bool wait);
    // Books one completion on the oldest open group and closes the groups that are done;
    // with notify, OnCommandsComplete fires when that leaves every group idle.
    void CommandCompleted(bool notify);
    void OnCommandComplete() override { CommandCompleted(true); }

    // Errors.
    // True with a current error, recorded server errors, or the server's error status set.
    bool InError() const;
    void ReportCommandError(const vekIppRxErrorPTR& error) override;
    void ReportServerError(const vekIppRxErrorPTR& error) override;
    // GetXtdErrStatus() and wait, after clearing the extended-error handler; with notify
    // OnErrorStatusRead fires after the group has ended.
    void RefreshErrorStatus(bool notify);
    void ResetErrorStatus();
    // AbortE() as an event command while clearing, then ClearAllErrors() without waiting.
    void AbortCommands();
    bool HasServerError(int number) const;
    // The recorded server errors, "<number> <text>\r\n" each.
    vekString GetServerErrorsText() const;
    int GetErrorNumber() const;
    int GetErrorCode() const;
    const vekIppRxErrorPTR& GetCurrentError() const;
    // Command errors reported so far (also those queued or only counted while clearing).
    int GetCommandErrorCount() const;
    // Locked while errors are being cleared.
    vekLock& GetClearingGuard();

    // EnableUser() or DisableUser(), waiting with wait.
    void EnableUser(bool on, bool wait);
    // ReQualify(); true means failure: not sent, answered with an error, or in error
    // afterwards.
    bool ReQualify(bool wait);

    // The command manager has a client and it is connected.
    bool IsConnected() const;
    // The command manager's IsBusy.
    bool IsBusy() const;
    // Hands the value to the command manager's Notify, which takes no action: nothing is sent.
    void NotifyManager(int value);
    bool IsSessionOpen() const { return m_sessionOpen; }
    // Setting false also clears the move-report tag.
    void SetSessionOpen(bool open);
    int GetMoveReportTag() const { return m_moveReportTag; }
    void SetMoveReportTag(int tag) { m_moveReportTag = tag; }
    void ClearMoveReportTag() { m_moveReportTag = 0; }
    const vekString& GetHost() const { return m_host; }
    void SetHost(const vekString& host) { m_host = host; }
    vekIPPRxCommandMGR& GetCommandManager() { return *m_commandManager; }
    vekIPPRxHandlerCO& GetHandlerRegistry() { return *m_handlers; }
    vekClientToolMGR& GetToolManager() { return *m_toolManager; }
    // The extended-error handler of the registry; null before the handlers are registered.
    vekRxExtErrEventHDLR* GetExtErrHandler() const;
    // The property handler of the registry; null before the handlers are registered.
    vekRxToolPropHDLR* GetPropertyHandler() const;

    // Names the handlers hand in.
    void AddToolName(const vekString& name) override;
    void AddCoordSystemName(const vekString& name) override;
    // EnumCoordSystems has completed: the names are those the server listed. Nothing here;
    // an owner that shows them learns it here, whatever else is still open at the server.
    void OnCoordSystemsListed() override {}
    vekStringArray GetToolNames() const override;
    vekStringArray GetCoordSystemNames() const override;
    void SetCurrentCsyName(const vekString& name) override;
    const vekString& GetCurrentCsyName() const;
    const vekString& GetErrorInfoText() const { return m_errorInfoText; }

    // Coordinate systems. EnumCoordSystems() without waiting; the names arrive through
    // the handler (GetCoordSystemNames).
    void EnumCoordSystems() override;
    // GetCoordSystem() and wait; the current name ("Unknown" before any answer).
    vekString GetCoordSystem() override;
    // SetCoordSystem(PartCsy) or SetCoordSystem(MachineCsy), without waiting.
    void SetActiveCoordSystem(bool part);
    bool IsPartCsyActive() const;
    void LoadCoordSystem(const vekString& name) override;
    void DeleteCoordSystem(const vekString& name) override;
    // SaveNamedCsyTransformation of the system's name, origin and I++ Euler angles, without
    // waiting.
    void SaveNamedCsyTransformation(const vekCoordinateSystem& system) override;
    // The transformation of a standard system (GetCsyTransformation) or of a stored one
    // (GetNamedCsyTransformation), named as asked.
    void GetCsyTransformation(const vekString& name, vekCoordinateSystem& system) override;
    // The part coordinate system as the server has it; a copy, named "PartCsy".
    vekCoordinateSystem GetPartCsy() override;
    // Makes the system the part coordinate system on the server, without waiting.
    void SetPartCsy(const vekCoordinateSystem& system);
    // The handler's answer: the buffer becomes a copy of the system.
    void SetTransformationBuffer(const vekCoordinateSystem& system) override;
    // GetErrorInfo(number) and wait; the text the server gave.
    vekString GetErrorInfo(int number);
    void SetErrorInfoText(const vekString& text) override { m_errorInfoText = text; }
    void OnServerDisconnected() override;

    // Tools and properties. found chooses the found tool (the one FindTool named last)
    // over the current tool; its properties are sent with the prefix "FoundTool." instead
    // of "Tool.".
    // The current or found tool; null while none is set.
    vekClientTool* GetTool(bool found);
    // The tool of that name becomes the current or found one (created when absent).
    void SetToolName(bool found, const vekString& name);
    void SetCurrentToolName(const vekString& name) override { SetToolName(false, name); }
    bool HasTool(const vekString& name) const { return m_toolManager->HasTool(name); }
    // False for the placeholders "NoTool", "BaseTool", "UnDefTool" and "UnKnownTool".
    static bool IsRealToolName(const vekString& name);
    bool IsRealTool(bool found);
    // The cache lookup: known is false only for a property the server refused; fresh when
    // a value was reported. A name not known yet is added as "VOIDVALUE".
    bool LookupProperty(bool found, const vekString& name, vekString& value, bool& fresh);
    // Reads the property from the server when it is not cached (or with force, or with the
    // cache off); a refused property becomes "INVALIDPROPERTY". Answers LookupProperty.
    bool GetToolProperty(bool found, const vekString& name, vekString& value, bool force = false);
    // The tool's name, read from the server while it is a placeholder.
    virtual vekString GetToolNameOf(bool found);
    vekString GetToolName() override { return GetToolNameOf(false); }
    // ChangeTool to the tool unless it is current already (case ignored); the tool's data
    // is refreshed. False, and the current tool "UnKnownTool", when the change failed or
    // could not be sent.
    bool SelectTool(const vekString& name) override;
    bool SetTool(const vekString& name) override { return SelectToolEx(false, name); }
    // FindTool (found; skipped when it is the found tool already) or SetTool. True when the
    // command was sent and not refused and no error is current afterwards.
    virtual bool SelectToolEx(bool found, const vekString& name);
    virtual void ChangeToolCommand(const vekString& quotedName, bool wait);
    // EnumTools() (not while in error), then the error status.
    void EnumTools() override;
    // EnumAllProp of the tool; the names and their types go to that tool.
    virtual void EnumToolPropertiesOf(bool found);
    void EnumToolProperties() override { EnumToolPropertiesOf(false); }
    // The names of the tool's properties with their type texts; none while no tool is set.
    virtual vekParameterList GetToolPropertyListOf(bool found);
    vekParameterList GetToolPropertyList() override;
    // EnumTools, then the names.
    vekStringArray EnumerateTools();
    // The current tool's properties enumerated and its data refreshed, for a real tool.
    void RefreshCurrentToolProperties();
    // The current tool's CalibrationPart.Location.
    void GetCalibrationPartLocation(vekCoordinate& location);
    // AvrRadius of a real tool; 0 for a placeholder or when it is not available.
    virtual double GetAvrRadiusOf(bool found);
    double GetAvrRadius() override { return GetAvrRadiusOf(false); }
    // Reads Act, Def, Min and Max of the property (any output may be null). False, and the
    // five values "INVALIDPROPERTY", when the server refused them; false, nothing marked,
    // when they could not be asked for (not connected).
    virtual bool GetPropertyLimitsOf(bool found, const vekString& name, double* min, double* max, double* def,
                                     double* act);
    bool GetPropertyLimits(const vekString& name, double* min, double* max, double* def, double* act) override
    {
        return GetPropertyLimitsOf(false, name, min, max, def, act);
    }
    // SetProp of a number (text "VOIDVALUE") or of the quoted text, sent only when it
    // differs from the cached value (or with the cache off), and only for a real tool.
    // True when sent.
    virtual bool SetProperty(bool found, const vekString& name, double value, const vekString& text);
    bool SetNumericProperty(const vekString& name, double value) override
    {
        return SetProperty(false, name, value, "VOIDVALUE");
    }
    // AvrRadius, probe type and qualification of a real tool.
    void RefreshToolData(bool found);
    void SetQualified(bool found, bool qualified);
    // The current tool's "IsQualified" is "true".
    bool IsQualifiedCached();
    void RefreshQualification(bool found);
    // 254 with probe checks off; else the ProbeType property (0 when it is no integer).
    int GetProbeType(bool found);
    void SetProbeChecksOff(bool off) { m_probeChecksOff = off; }
    bool AreProbeChecksOff() const { return m_probeChecksOff; }
    void SetPropertyCache(bool on);
    bool IsPropertyCacheOn() const;
    // The current tool's two alignment vectors; answers the current error's number.
    int GetToolAlignment(vekVector& primary, vekVector& secondary);
    // The alignment handler's answer into the current tool.
    void StoreToolAlignment(const vekVector& primary, const vekVector& secondary) override;
    // Every property of the tool into the found tool (groups of properties declared only).
    void LoadToolProperties(const vekString& name);
    // Every tool of the server with its properties; the found tool is selected again.
    void LoadAllToolProperties();
    // The same for the tools at the positions 10, 17 and 25 of the tool names that exist.
    void LoadSomeToolProperties();
    // Handler callbacks: a property name with its type (EnumAllProp), a property value.
    void SetToolPropertyEntry(const vekString& name, const vekString& type) override;
    void SetToolPropertyValue(bool found, const vekString& name, const vekString& text) override;

    // Motion and measurement. Each sends without waiting in a motion group and answers
    // whether the command was sent: false when the interface is not connected or the move
    // gave no arguments (a value that is not finite). How the motion ended arrives later,
    // as a measured point, a position or an error (OnError).
    // GoTo of the move; option is the alignment mode of the head orientation.
    bool GoToMove(const vekMove& move, int option) override;
    bool PtMeasMove(const vekMove& move) override;
    // Each touch move as PtMeas, any other as GoTo (mode 2), then the recorded moves are
    // emptied. True when every command was sent.
    bool ExecuteMoves(const vekMoveCO& moves) override;
    // GoTo to the orientation when it differs from the last reported one (waiting), then
    // the position is read again unless an error is current. True without a current error.
    bool OrientHead(const vekHeadOrientation& orientation, int option);
    // The last reported position with X, Y, Z in the display unit; with refresh it is
    // read from the server first. A value: a later call does not change it.
    vekMove GetPosition(bool refresh) override;
    // Get(X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C()) and wait.
    virtual void ReadPosition();
    // GetPosition(true), then OnPositionChanged with it.
    void ReportPosition();
    int GetMeasuredPointCount() const;
    const vekMoveCO& GetMoves() const;
    vekVPointCO GetScanPoints() const override;
    // Empties the moves, the measured points and the scan points.
    void ClearResults() override;
    // Empties the measured points and the scan points / the moves.
    void ClearMeasurements();
    void ClearMoves();
    // Removes the last (first) move, with the last (first) measured point when it is a touch.
    void RemoveLastMove() override;
    void RemoveFirstMove();
    // JQSynchronise of the position given in the display unit (and r unconverted), then
    // the error status. True.
    bool Synchronise(double x, double y, double z, double r, bool withR);

    // Raw commands: the text goes between the parentheses as it stands.
    virtual void GoToText(const vekString& text, bool wait) { GoToCommand(text, wait); }
    virtual bool GoToCommand(const vekString& text, bool wait);
    virtual bool PtMeasCommand(const vekString& text, bool wait);
    virtual bool ScanOnCircleCommand(const vekString& text, bool wait);
    virtual bool ScanOnHelixCommand(const vekString& text, bool wait);
    virtual bool ScanOnLineCommand(const vekString& text, bool wait);
    virtual bool ScanOnCurveCommand(const vekString& text, bool wait);
    virtual bool ScanOnSurfaceCommand(const vekString& text, bool wait);

    // Scans. Each empties the results first where it says so and answers whether the scan
    // was sent; the points arrive in GetScanPoints.
    // Clears the results, then ScanOnCircle.
    bool ScanOnCircleArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                         const vekAngle& delta, const vekAngle& surfaceAngle, const vekAngle& step) override;
    // The same with the three angles in radians.
    virtual bool ScanOnCircleRadians(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                                     double delta, double surfaceAngle, double step);
    // ScanOnCircle over the arc from its first point (the start point when it has no
    // points), in steps of the tool's point pitch; equal start and end angles scan a full
    // turn.
    bool ScanArc(const vekArc& arc);
    // ScanOnLine from the line's start to its end along its surface normal, in steps of the
    // tool's point pitch.
    bool ScanLine(const vekLine& line);
    // ScanOnHelix; the angles in radians, the pitch a length.
    bool ScanOnHelixArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal, double delta,
                        double surfaceAngle, double step, double pitch);
    // ScanOnLineHint(angle, form), then ScanOnLine.
    bool ScanOnLineWithHint(const vekCoordinate& start, const vekCoordinate& end, const vekVector& normal, double stepWidth,
                            double angle, double form);
    // ScanOnCurve when every section after the first has no width, else YQScanOnSurface
    // when every section shares the first's point pitch and spacing (0 values taken from
    // the tool's ScanPar.PointPitch and half its ScanPar.Wavelength); otherwise nothing is
    // sent and the answer is false. An empty profile sends nothing.
    bool ScanProfile(int mode, bool closed, bool atNominals, double angle, const vekSurfaceProfileCO& profile) override;
    // ScanOnCurveDensity, then ScanOnCurve. False, nothing sent, when the sections mix
    // moves with and without head orientation; the orientations go per point unless they
    // all equal the last reported one.
    bool ScanOnCurveProfile(bool closed, double pitch, double angle, bool atNominals, const vekSurfaceProfileCO& profile);
    // YQScanOnSurface of the sections; text, when given, receives the arguments.
    bool ScanOnSurfaceProfile(int mode, double pitch, double spacing, const vekSurfaceProfileCO& profile, vekString* text);
    bool ScanSurfaceProfile(const vekSurfaceProfileCO& profile);
    bool ScanInCylEndIsPlane(const vekString& text);
    bool ScanInPlaneEndIsSphere(const vekString& text);
    void SetNormaliseScanVectors(bool on);
    bool GetNormaliseScanVectors() const;
    // The current tool's ScanPar.PointPitch (0 when not available); setting sends it.
    double GetPointPitch();
    void SetPointPitch(double value);
    double GetScanTurns(bool found);
    // YQInhibit() or YQUninhibit() without waiting, unless probe checks are off; no error.
    vekError InhibitCommand(bool on);
    // Inhibits (or releases) the probe as InhibitCommand does; an interface of another
    // machine may inhibit otherwise. No error.
    vekError Inhibit(bool on) override;
    // True with probe checks off; for mode 0 or 1 when the current tool's probe type is
    // 102, 113 or 203; false for any other mode.
    bool IsSupportedProbeType(int mode);
    // Sets the head mount of the whole process (every interface and every head
    // orientation): A axis a, B axis b, secondary vector b x a. False, nothing changed,
    // when a and b are parallel or not valid.
    static bool SetHeadReferenceAxes(const vekVector& a, const vekVector& b);
    static int GetLengthUnit();
    static void SetLengthUnit(int unit);

    // Tool administration and calibration; each true when no error is current afterwards.
    bool CreateTool(const vekString& name);
    bool DeleteTool(const vekString& name);
    // The found tool named name gets the new name. False when the server has no such tool.
    bool RenameTool(const vekString& name, const vekString& newName);
    // JQCalibrate, then the tool data is refreshed. Answers InError (true means failure).
    bool CalibrateTool(double d1, double d2, double d3, double d4, const vekVector& u, double d5, double d6, double d7,
                       double d8, const vekVector& w, double value);
    void GetSphereResult(vekCoordinate& centre, double& sphericity) const;
    // The current tool's EOffset, read from the server (not through the cache); setting
    // sends it without waiting and leaves the cache as it is.
    void GetEOffset(vekCoordinate& offset);
    void SetEOffset(const vekCoordinate& offset);
    // AlignTool of the two vectors and two angles, without waiting.
    void AlignToolCommand(const vekVector& primary, const vekVector& secondary, double a, double b);
    // The alignment of the named tool (looked up with FindTool); answers the error number.
    int GetNamedToolAlignment(const vekString& name, vekVector& primary, vekVector& secondary);
    // From the alignment of "RefTool": out1 the normalised secondary x primary, out2 the
    // primary. False in error or when the secondary is no direction.
    bool GetRefToolAlignment(vekVector& out1, vekVector& out2);

    // Sends the command with the argument text; false for empty arguments (a builder
    // refused a value) or when nothing was sent.
    bool SendBuilt(const char* command, const vekString& arguments, bool wait);
    // Sends the command and waits; true when it was sent and no command error was reported
    // meanwhile (the reported error is cleared at once, so the current error cannot tell).
    bool SendAndCheck(const char* command, const vekString& arguments);
    // GetToolProperty read as a number; 0 when the property is not known or no number.
    double GetToolNumber(bool found, const vekString& name);
    // Whether the two orientations have the same angles A and B.
    static bool SameOrientation(const vekHeadOrientation& a, const vekHeadOrientation& b);
    // The last reported position, in millimetres, as kept (no copy, no unit conversion).
    const vekMove& GetLastPosition() const;
    // The buffer of the last transformation the server answered.
    const vekCoordinateSystem& GetTransformationBuffer() const;

    // Handler callbacks.
    // A scanned point: a copy (its vector normalised when that is on) joins the scan points.
    void OnScanPoint(const vekVPoint& point) override;
    void FireScanData() override;
    // A measured point: joins the measured points (with the tool's radius) and, as a touch
    // move, the moves; OnPointMeasured.
    void OnPtMeasEvent(const vekVPoint& point, const vekHeadOrientation& orientation) override;
    // A GoTo event: a user intermediate move joins the moves; OnGoToEvent.
    void OnGoToEvent(const vekVPoint& point, const vekHeadOrientation& orientation) override;
    // A reported position (in millimetres): stored, OnPositionChanged when it differs.
    void OnPositionReport(const vekMove& move) override;
    // A key: stored; OnKeyF1 for "F1" (case ignored), else OnKeyPress.
    void OnKeyPress(const vekString& key) override;
    const vekString& GetKeyText() const { return m_keyText; }
    void ClearKeyText() { m_keyText = vekString(); }
    // A SetProp event: the property handler stores it; OnPropertyChanged.
    void OnSetPropEvent(const vekString& text) override;
    // A ChangeTool event: the tool becomes the current one; OnToolChanged.
    void OnChangeToolEvent(const vekString& name) override;
    // A JQCalibrate result: stored; the radius is read again and the qualification asked.
    void OnSphereResult(const vekCoordinate& centre, double sphericity) override;

private:
    std::unique_ptr<zolErrorQueue> m_errors;
    std::unique_ptr<zolMeasurementResults> m_results;
    std::unique_ptr<zolMotion> m_motion;
    std::unique_ptr<zolToolSelection> m_tools;
    std::unique_ptr<zolCommandGroupRing> m_groups;
    std::unique_ptr<zolToolPropertyCache> m_propertyCache;
    std::unique_ptr<zolScanBuilder> m_scans;
    std::unique_ptr<zolToolAdministration> m_toolAdministration;
    std::unique_ptr<zolToolLoader> m_toolLoader;
    bool m_probeChecksOff = false;
    vekString m_host;
    std::unique_ptr<vekIPPRxCommandMGR> m_commandManager;
    bool m_sessionOpen = false;
    std::unique_ptr<zolCoordinateSystems> m_coordinateSystems;
    std::unique_ptr<vekIPPRxHandlerCO> m_handlers;
    vekString m_errorInfoText;
    vekString m_keyText;
    std::unique_ptr<vekClientToolMGR> m_toolManager;
    int m_moveReportTag = 0;

    void RegisterHandlers();
};
