/*
 * Gives a session with no machine behind it: callers can run through their moves, scans and
 * queries, and no command is sent. Its only state is the event sink, which is merely stored, and
 * the collection of measured points, which exists from construction and which nothing here fills.
 * The answers are fixed, so a true from a move or measurement does not mean that a new point or
 * position can be read afterwards. Derived classes override these bodies and reach the collection
 * through the protected accessor.
 */
#include "vekServerInterface.h"

#include "vekAngle.h"
#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekMeasuredPointCO.h"
#include "vekMove.h"
#include "vekParameterList.h"
#include "vekStringArray.h"
#include "vekVPointCO.h"

vekServerInterface::vekServerInterface() : m_measuredPoints(std::make_unique<vekMeasuredPointCO>())
{
}

// Defined here, where vekMeasuredPointCO is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
vekServerInterface::~vekServerInterface() = default;

void vekServerInterface::SetEvents(vekServerEvents* events)
{
    // Replaces the earlier sink without deleting or telling it; null detaches.
    m_events = events;
}

bool vekServerInterface::Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags)
{
    return false;
}

bool vekServerInterface::SelectTool(const vekString& name)
{
    return false;
}

bool vekServerInterface::SetTool(const vekString& name)
{
    return false;
}

void vekServerInterface::SaveNamedCsyTransformation(const vekCoordinateSystem& system)
{
}

void vekServerInterface::DeleteCoordSystem(const vekString& name)
{
}

void vekServerInterface::GetCsyTransformation(const vekString& name, vekCoordinateSystem& system)
{
}

void vekServerInterface::LoadCoordSystem(const vekString& name)
{
}

bool vekServerInterface::GoToMove(const vekMove& move, int option)
{
    return true;
}

bool vekServerInterface::SetNumericProperty(const vekString& name, double value)
{
    return true;
}

vekMove vekServerInterface::GetPosition(bool refresh)
{
    return vekMove();
}

void vekServerInterface::EnumCoordSystems()
{
}

vekStringArray vekServerInterface::GetCoordSystemNames() const
{
    return vekStringArray();
}

void vekServerInterface::EnumTools()
{
}

vekStringArray vekServerInterface::GetToolNames() const
{
    return vekStringArray();
}

void vekServerInterface::EnumToolProperties()
{
}

vekParameterList vekServerInterface::GetToolPropertyList()
{
    return vekParameterList();
}

bool vekServerInterface::GetPropertyLimits(const vekString& name, double* min, double* max, double* def, double* act)
{
    // True although no output was written, so a caller that reads the limits has to give its
    // variables their values before the call.
    return true;
}

vekString vekServerInterface::GetToolName()
{
    return vekString();
}

bool vekServerInterface::HomeAndCheck(bool wait)
{
    return true;
}

bool vekServerInterface::IsHomed()
{
    return true;
}

double vekServerInterface::GetAvrRadius()
{
    return 0.0;
}

bool vekServerInterface::PtMeasMove(const vekMove& move)
{
    // No point joins the collection, so GetMeasuredPoints answers the same as before the move.
    return true;
}

const vekMeasuredPointCO& vekServerInterface::GetMeasuredPoints() const
{
    // The pointer is set in the constructor and not replaced afterwards, so the reference stays
    // valid as long as this object lives.
    return *m_measuredPoints;
}

bool vekServerInterface::ExecuteMoves(const vekMoveCO& moves)
{
    return true;
}

bool vekServerInterface::ScanProfile(int mode, bool closed, bool atNominals, double angle, const vekSurfaceProfileCO& profile)
{
    return true;
}

vekVPointCO vekServerInterface::GetScanPoints() const
{
    return vekVPointCO();
}

bool vekServerInterface::ScanOnCircleArc(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                                         const vekAngle& delta, const vekAngle& surfaceAngle, const vekAngle& step)
{
    return true;
}

bool vekServerInterface::ClearAllErrors()
{
    return true;
}

void vekServerInterface::ClearResults()
{
}

void vekServerInterface::UseMachineCsy()
{
}

vekString vekServerInterface::GetCoordSystem()
{
    return vekString();
}

vekCoordinateSystem vekServerInterface::GetPartCsy()
{
    return vekCoordinateSystem();
}

void vekServerInterface::SetReportFormats(int mode)
{
}

void vekServerInterface::SetMoveReports(bool on)
{
}

void vekServerInterface::Disconnect()
{
}

vekString vekServerInterface::GetErrorText() const
{
    return vekString();
}

// The point is dropped, not added to the collection.
void vekServerInterface::OnPtMeasEvent(const vekVPoint& point, const vekHeadOrientation& orientation)
{
}

void vekServerInterface::RemoveLastMove()
{
}

vekError vekServerInterface::Inhibit(bool on)
{
    return vekError();
}
