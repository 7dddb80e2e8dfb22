/*
 * Starts from the default axes and overwrites them only after the checks, so a rejected input
 * leaves a usable frame.
 */
#include "vekSPoint.h"

vekSPoint::vekSPoint() : m_s(1.0, 0.0, 0.0), m_t(0.0, 1.0, 0.0), m_n(0.0, 0.0, 1.0)
{
}

vekSPoint::vekSPoint(const vekCoordinate& position, const vekVector& s, const vekVector& n) : vekSPoint()
{
    if (!s.IsNormalised() || !n.IsNormalised() || !s.IsPerpendicular(n))
        return;
    m_position = position;
    m_s = s;
    m_n = n;
    n.CrossProduct(s, m_t);
}
