/*
 * Picks a measuring-method code by comparing the feature's tilt against a band around the bore
 * angle, after screening out curve features. ChooseMethod stores its arguments in members, and the
 * decision methods read those members, so their answers belong to the latest call. Limits are read
 * from the shared parameters at each decision, so a change there takes effect at the next choice.
 * Without parameters the limits count as 0.
 */
#include "vekMeasMethodCalculator.h"

#include "vekHeadOrientation.h"
#include "vekMeasMethod.h"
#include "vekMeasMethodParams.h"

#include <cmath>

namespace {
const double TILT_LIMIT = 120.0 * M_PI / 180.0;
const int CURVE_KIND = 2;
} // namespace

vekMeasMethodCalculator::vekMeasMethodCalculator(const vekMeasMethodParamsPTR& params) : m_params(params) {}

vekMeasMethodCalculator::~vekMeasMethodCalculator() = default;

int vekMeasMethodCalculator::ChooseMethod(double size, double probeLength, double tipSize, const vekVector& axis,
                                          int kind)
{
    m_size = size;
    m_probeLength = probeLength;
    m_tipSize = tipSize;
    m_axis = axis;
    m_kind = kind;
    if (IsCurveKind() || IsLargerThanProbe())
        return vekMeasMethod::CURVE;
    // The first chain gives a provisional code, which the tilt test after it may replace.
    int code = vekMeasMethod::AUTO;
    if (IsSmallBoreBelowBand())
        code = vekMeasMethod::TOUCH;
    else if (IsSmallBoreAboveBand() || IsHelixBore())
        code = vekMeasMethod::HELIX;
    else if (IsBoreAngleAboveLimit())
        code = vekMeasMethod::CURVE;
    // This comes last because it overrides TOUCH and HELIX. With size 50 and probe length 100 the
    // bore angle is 30 degrees, so a tilt of 100 degrees gives a sum of 130 and CURVE.
    if (IsTiltInBand() || IsTiltTooSteep())
        code = vekMeasMethod::CURVE;
    return code;
}

bool vekMeasMethodCalculator::IsSmallBore() const
{
    const double minimum = m_params.Get() ? m_params->GetMinBoreSize(0.0, 0.0, m_probeLength, 0.0, m_tipSize) : 0.0;
    // With a tip of 4 and a fixed clearance of 3, sizes below 9 are small; 9 itself is not.
    return minimum + m_tipSize + m_tipSize / 2.0 > m_size;
}

bool vekMeasMethodCalculator::IsSmallBoreBelowBand() const
{
    return IsSmallBore() && GetCriticalBand().GetMin() > GetFeatureTilt();
}

bool vekMeasMethodCalculator::IsSmallBoreAboveBand() const
{
    return IsSmallBore() && GetCriticalBand().GetMax() < GetFeatureTilt();
}

bool vekMeasMethodCalculator::IsHelixBore() const
{
    return !IsSmallBore() && !IsBoreAngleAboveLimit();
}

bool vekMeasMethodCalculator::IsBoreAngleAboveLimit() const
{
    // Without parameters the limit is 0, so any positive bore angle lies above it and IsHelixBore
    // is false.
    const double limit = m_params.Get() ? m_params->GetBoreScanProbeAngleLimit().GetRadians() : 0.0;
    return limit < GetBoreAngle();
}

bool vekMeasMethodCalculator::IsTiltInBand() const
{
    return GetCriticalBand().IsInside(GetFeatureTilt());
}

bool vekMeasMethodCalculator::IsTiltTooSteep() const
{
    return GetFeatureTilt() + GetBoreAngle() > TILT_LIMIT;
}

bool vekMeasMethodCalculator::IsCurveKind() const
{
    return m_kind == CURVE_KIND;
}

bool vekMeasMethodCalculator::IsLargerThanProbe() const
{
    return m_probeLength < m_size;
}

vekRange vekMeasMethodCalculator::GetCriticalBand() const
{
    const double centre = GetBoreAngle();
    const double tolerance = m_params.Get() ? m_params->GetCriticalAngleTolerance().GetRadians() : 0.0;
    return vekRange(centre - tolerance, centre + tolerance);
}

double vekMeasMethodCalculator::GetFeatureTilt() const
{
    vekVector probe = vekHeadOrientation::GetDefaultProbeVector();
    // Reversing a local copy leaves the default vector alone; an axis pointing against the probe
    // vector has tilt 0.
    probe.Reverse();
    return m_axis.AngleBetween(probe);
}

double vekMeasMethodCalculator::GetBoreAngle() const
{
    // A size beyond the probe length has no bore angle: it is answered as a right angle
    // (ChooseMethod answers CURVE before asking).
    if (m_probeLength <= 0.0 || std::fabs(m_size) >= m_probeLength)
        return M_PI / 2.0;
    return std::asin(m_size / m_probeLength);
}
