/*
 * Supplies the unit-length and right-angle tests that both this item and vekPPCoordSys validate
 * with.
 */
#include "vekPPPtSurf.h"

#include "vekSPoint.h"

#include <cmath>

VEK_PP_DEFINE_CLASS(vekPPPtSurf, vekProbePathItem)

bool vekPPPtSurf::IsUnit(const vekVector& v)
{
    return std::fabs(v.GetLength() - 1.0) <= 1e-9;
}

bool vekPPPtSurf::ArePerpendicular(const vekVector& a, const vekVector& b)
{
    const double lengths = a.GetLength() * b.GetLength();
    // A zero vector has no angle, and the division below would fail on it.
    if (lengths <= 0.0)
        return false;
    double cosine = a.Dot(b) / lengths;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    cosine = std::fmax(-1.0, std::fmin(1.0, cosine));
    return std::fabs(std::acos(cosine) * 180.0 / std::acos(-1.0) - 90.0) <= 1e-9;
}

int vekPPPtSurf::Validate() const
{
    if (!IsUnit(m_normal) || !IsUnit(m_s))
        return 1;
    return ArePerpendicular(m_normal, m_s) ? 0 : 2;
}

void vekPPPtSurf::GetSPoint(vekSPoint& out) const
{
    out = vekSPoint(m_point, m_s, m_normal);
}
