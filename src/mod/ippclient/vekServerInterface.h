#pragma once
// One I++ client session towards a downstream I++ server as its callers see it: one
// operation for each thing a caller asks of the measuring machine (open the session, move,
// measure, scan, choose and query tools, coordinate systems, errors). zolServerInterface
// implements it over the command manager; callers may hold either.
//
// The bodies here belong to a session that does nothing: operations that send do nothing,
// queries answer empty or default values, and operations that report success or failure
// report success, except those that open the session or choose a tool, which fail.
//
// Every result is a value of its own: what one call returned never changes with a later
// call, on this object or on another. Only GetMeasuredPoints answers the live collection.

#include <memory>

class vekCoordinateSystem;
class vekError;
class vekHeadOrientation;
class vekMeasuredPointCO;
class vekMove;
class vekMoveCO;
class vekParameterList;
class vekServerEvents;
class vekString;
class vekStringArray;
class vekSurfaceProfileCO;
class vekVPoint;
class vekVPointCO;
class vekAngle;
class vekCoordinate;
class vekVector;

class vekServerInterface
{
public:
    // No sink; no measured points.
    vekServerInterface();
    vekServerInterface(const vekServerInterface&) = delete;
    vekServerInterface& operator=(const vekServerInterface&) = delete;
    virtual ~vekServerInterface();

    // The sink given to SetEvents; null before. Not owned.
    vekServerEvents* GetEvents() const { return m_events; }

    // Stores the sink (not owned; it must outlive the interface).
    virtual void SetEvents(vekServerEvents* events);
    // Opens the session. False here.
    virtual bool Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags);
    // Makes the named tool the one in use. False here.
    virtual bool SelectTool(const vekString& name);
    virtual bool SetTool(const vekString& name);
    virtual void SaveNamedCsyTransformation(const vekCoordinateSystem& system);
    virtual void DeleteCoordSystem(const vekString& name);
    // The transformation of the named system into system; here system is left as it is.
    virtual void GetCsyTransformation(const vekString& name, vekCoordinateSystem& system);
    virtual void LoadCoordSystem(const vekString& name);
    virtual bool GoToMove(const vekMove& move, int option);
    virtual bool SetNumericProperty(const vekString& name, double value);
    // The machine's position; here a default move.
    virtual vekMove GetPosition(bool refresh);
    virtual void EnumCoordSystems();
    virtual vekStringArray GetCoordSystemNames() const;
    virtual void EnumTools();
    virtual vekStringArray GetToolNames() const;
    virtual void EnumToolProperties();
    // The names of the current tool's properties with their types; here none.
    virtual vekParameterList GetToolPropertyList();
    // Act, Def, Min and Max of the property (any output may be null); here nothing is
    // written and the answer is true.
    virtual bool GetPropertyLimits(const vekString& name, double* min, double* max, double* def, double* act);
    virtual vekString GetToolName();
    virtual bool HomeAndCheck(bool wait);
    virtual bool IsHomed();
    virtual double GetAvrRadius();
    virtual bool PtMeasMove(const vekMove& move);
    // The touch points measured in the session: the collection itself, which later
    // measurements change.
    virtual const vekMeasuredPointCO& GetMeasuredPoints() const;
    // Sends each move in order; true when every one was sent (true here).
    virtual bool ExecuteMoves(const vekMoveCO& moves);
    virtual bool ScanProfile(int mode, bool closed, bool atNominals, double angle, const vekSurfaceProfileCO& profile);
    virtual vekVPointCO GetScanPoints() const;
    virtual bool ScanOnCircleArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                                 const vekAngle& delta, const vekAngle& surfaceAngle, const vekAngle& step);
    // True when no error is current afterwards.
    virtual bool ClearAllErrors();
    virtual void ClearResults();
    virtual void UseMachineCsy();
    // The current coordinate system's name; here empty.
    virtual vekString GetCoordSystem();
    // The part coordinate system; here a default one.
    virtual vekCoordinateSystem GetPartCsy();
    virtual void SetReportFormats(int mode);
    virtual void SetMoveReports(bool on);
    virtual void Disconnect();
    // The current error's text; here empty.
    virtual vekString GetErrorText() const;
    // A measured point reported by the server.
    virtual void OnPtMeasEvent(const vekVPoint& point, const vekHeadOrientation& orientation);
    virtual void RemoveLastMove();
    // Inhibits (on) or releases the probe; here nothing happens and there is no error.
    virtual vekError Inhibit(bool on);

protected:
    // The measured points field, for an implementation that records or removes points.
    vekMeasuredPointCO& MeasuredPoints() { return *m_measuredPoints; }
    const vekMeasuredPointCO& MeasuredPoints() const { return *m_measuredPoints; }

private:
    std::unique_ptr<vekMeasuredPointCO> m_measuredPoints;
    vekServerEvents* m_events = nullptr;
};
