/*
 * Keeps two limit ranges and recomputes the validity flag after each change. The head angle test
 * reuses the clamping.
 */
#include "vekToolAngleInfo.h"

#include "vekHeadAngle.h"

namespace {
// The minimum is applied last and wins when the limits are reversed: 0 in (3, -3) becomes -3, then
// 3.
double Clamp(double value, const vekRange& limits)
{
    if (value > limits.GetMax())
        value = limits.GetMax();
    if (value < limits.GetMin())
        value = limits.GetMin();
    return value;
}
} // namespace

vekToolAngleInfo::vekToolAngleInfo()
    : m_aLimits(UNSET, UNSET)
    , m_bLimits(UNSET, UNSET)
{
}

void vekToolAngleInfo::SetA(double min, double max)
{
    m_aLimits.Set(min, max);
    UpdateValid();
}

void vekToolAngleInfo::SetB(double min, double max)
{
    m_bLimits.Set(min, max);
    UpdateValid();
}

void vekToolAngleInfo::UpdateValid()
{
    m_valid = m_aLimits.GetMin() != UNSET && m_aLimits.GetMax() != UNSET && m_bLimits.GetMin() != UNSET &&
              m_bLimits.GetMax() != UNSET;
}

double vekToolAngleInfo::ClampA(double a) const
{
    return Clamp(a, m_aLimits);
}

double vekToolAngleInfo::ClampB(double b) const
{
    return Clamp(b, m_bLimits);
}

bool vekToolAngleInfo::ValidateHeadAngle(const vekHeadAngle& headAngle) const
{
    // An angle within limits comes back from the clamp unchanged, so exact comparison is enough; a
    // NaN fails it.
    return ClampA(headAngle.GetA()) == headAngle.GetA() && ClampB(headAngle.GetB()) == headAngle.GetB();
}
