/*
 * Checks, stores and converts an origin with two axes, sharing the vector tests of vekPPPtSurf.
 * Set corrects the lengths but not the angle between the axes, so Validate can still answer 2
 * afterwards.
 */
#include "vekPPCoordSys.h"

#include "vekCoordinateSystem.h"
#include "vekPPPtSurf.h"

VEK_PP_DEFINE_CLASS(vekPPCoordSys, vekProbePathItem)

int vekPPCoordSys::Validate() const
{
    if (!vekPPPtSurf::IsUnit(m_xAxis) || !vekPPPtSurf::IsUnit(m_yAxis))
        return 1;
    return vekPPPtSurf::ArePerpendicular(m_xAxis, m_yAxis) ? 0 : 2;
}

void vekPPCoordSys::Set(const vekCoordinate& origin, const vekVector& xAxis, const vekVector& yAxis)
{
    m_origin = origin;
    m_xAxis = xAxis;
    if (!vekPPPtSurf::IsUnit(m_xAxis))
        m_xAxis.Normalise();
    m_yAxis = yAxis;
    if (!vekPPPtSurf::IsUnit(m_yAxis))
        m_yAxis.Normalise();
}

void vekPPCoordSys::ToCoordinateSystem(vekCoordinateSystem& out) const
{
    out.SetName(GetName());
    vekVector z;
    // The default axes (1, 0, 0) and (0, 1, 0) give Z = (0, 0, 1); Z has unit length only when X
    // and Y are perpendicular unit vectors.
    m_xAxis.CrossProduct(m_yAxis, z);
    out.SetFromAxes(m_origin, m_xAxis, m_yAxis, z);
}
