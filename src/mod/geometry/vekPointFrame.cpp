/*
 * Sets up the default axes first, then replaces them only if the given vectors pass the checks,
 * deriving the binormal from the other two.
 */
#include "vekPointFrame.h"

vekPointFrame::vekPointFrame() : m_tangent(1.0, 0.0, 0.0), m_binormal(0.0, 1.0, 0.0), m_normal(0.0, 0.0, 1.0)
{
}

vekPointFrame::vekPointFrame(const vekCoordinate& point, const vekVector& tangent, const vekVector& normal)
    : vekPointFrame()
{
    if (!tangent.IsNormalised() || !normal.IsNormalised() || !tangent.IsPerpendicular(normal))
        return;
    m_point = point;
    m_tangent = tangent;
    m_normal = normal;
    normal.CrossProduct(tangent, m_binormal);
}
