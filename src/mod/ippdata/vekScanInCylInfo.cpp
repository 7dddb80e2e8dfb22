/*
 * Derives the end point and the turning direction of a scan inside a cylinder from the stored
 * request values.
 */
#include "vekScanInCylInfo.h"

vekScanInCylInfo::vekScanInCylInfo()
    : m_startVector(0.0, 0.0, 0.0), m_endVector(0.0, 0.0, 0.0)
{
}

vekScanInCylInfo::vekScanInCylInfo(const vekScanInCylInfo& other) = default;
vekScanInCylInfo& vekScanInCylInfo::operator=(const vekScanInCylInfo& other) = default;
vekScanInCylInfo::~vekScanInCylInfo() = default;

vekCoordinate vekScanInCylInfo::GetEndPoint() const
{
    if (m_scanType == END_ON_SPHERE)
        return m_endSphereCentre;
    if (m_scanType == END_ON_PLANE)
        return m_endPlane.GetPoint();
    return vekCoordinate(0.0, 0.0, 0.0);
}

bool vekScanInCylInfo::IsClockwise() const
{
    // With the axis along +Z and the start at +X, a direction point at +Y turns positively and
    // gives false; one at -Y gives true.
    vekVector toStart(m_cylinder.GetPoint(), m_startPoint, true);
    vekVector toDirection(m_cylinder.GetPoint(), m_directionPoint, true);
    vekVector turn;
    if (!toStart.CrossProduct(toDirection, turn))
        return false;
    return turn.Dot(m_cylinder.GetVector()) < 0.0;
}
