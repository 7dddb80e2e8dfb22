/*
 * Implements copying, comparison and two derived directions of a flat scan request. The defaulted
 * copies carry the base's tag and error along, but operator== leaves both out, so two requests
 * with different tags can be equal.
 */
#include "vek2DScanInfo.h"

#include "vekGeometryConstants.h"

#include <cmath>

namespace {
bool ScanInfo2DNear(double a, double b)
{
    // The limit itself counts as near, and a NaN is near nothing, so a record with a NaN pitch
    // differs even from itself.
    return std::fabs(a - b) <= vekZERO_VALUE;
}
} // namespace

vek2DScanInfo::vek2DScanInfo() = default;

vek2DScanInfo::vek2DScanInfo(const vek2DScanInfo& other) = default;

vek2DScanInfo& vek2DScanInfo::operator=(const vek2DScanInfo& other) = default;

vek2DScanInfo::~vek2DScanInfo() = default;

vekVector vek2DScanInfo::GetStartAttack() const
{
    vekVector attack(m_startSurfaceNormal);
    attack.Reverse();
    return attack;
}

vekVector vek2DScanInfo::GetScanDirection() const
{
    vekVector direction;
    // When GetVectorTo reports failure, the result is set to zero explicitly instead of relying on
    // what the call left in it.
    if (!m_startPoint.GetVectorTo(m_directionPoint, direction))
        direction.Set(0.0, 0.0, 0.0);
    return direction;
}

bool vek2DScanInfo::operator==(const vek2DScanInfo& other) const
{
    // Passes, speed, closed flag and end type must match exactly; only the pitch and the gate
    // width go through the tolerance here.
    return m_startPoint == other.m_startPoint && m_directionPoint == other.m_directionPoint &&
           m_endPoint == other.m_endPoint && m_startSurfaceNormal == other.m_startSurfaceNormal &&
           m_scanPlaneNormal == other.m_scanPlaneNormal && m_endPlaneNormal == other.m_endPlaneNormal &&
           m_endSurfaceNormal == other.m_endSurfaceNormal && ScanInfo2DNear(m_pointPitch, other.m_pointPitch) &&
           ScanInfo2DNear(m_gateWidth, other.m_gateWidth) && m_noOfPasses == other.m_noOfPasses &&
           m_scanSpeed == other.m_scanSpeed && m_isClosed == other.m_isClosed &&
           m_scanEndType == other.m_scanEndType;
}
