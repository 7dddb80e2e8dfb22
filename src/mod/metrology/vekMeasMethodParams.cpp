/*
 * Holds the working settings and the formulas for the minimum bore size and the critical angle.
 * GetMinBoreSize switches between the computed size and the fixed radius by the auto-calc flag,
 * and AssignFromInfo overwrites all the settings at once.
 */
#include "vekMeasMethodParams.h"

#include "vekMeasMethodParamsInfo.h"

#include <cmath>

vekMeasMethodParams::vekMeasMethodParams(bool autoCalc, double radius, const vekAngle& criticalAngleTolerance,
                                         const vekAngle& boreScanProbeAngleLimit, const vekAngle& angleFromAAxisLimit)
    : m_autoCalc(autoCalc)
    , m_minBoreClearanceRadius(radius)
    , m_criticalAngleTolerance(criticalAngleTolerance)
    , m_boreScanProbeAngleLimit(boreScanProbeAngleLimit)
    , m_angleFromAAxisLimit(angleFromAAxisLimit)
{
}

vekMeasMethodParams::~vekMeasMethodParams() = default;

double vekMeasMethodParams::GetRunOut(double a, double b, double c, double d)
{
    const double t = b * c + d;
    return std::sqrt(a * a + t * t);
}

// With a = 3, b = 2, c = 1, d = 2 the run-out is sqrt(9 + 16) = 5, so e = 2 gives 2 + 5 + 1 = 8.
double vekMeasMethodParams::CalcMinBoreSize(double a, double b, double c, double d, double e)
{
    return e + GetRunOut(a, b, c, d) + e / 2.0;
}

double vekMeasMethodParams::GetMinBoreSize(double a, double b, double c, double d, double e) const
{
    if (m_autoCalc)
        return CalcMinBoreSize(a, b, c, d, e);
    // All five arguments are ignored here.
    return m_minBoreClearanceRadius;
}

vekAngle vekMeasMethodParams::GetCriticalAngle(double a, double b)
{
    // The leading 1 goes with radians, which asin returns.
    return vekAngle(1, std::asin(a / b));
}

bool vekMeasMethodParams::AssignFromInfo(const vekMeasMethodParamsInfo& info)
{
    m_angleFromAAxisLimit = info.GetAngleFromAAxisLimit();
    m_boreScanProbeAngleLimit = info.GetBoreScanProbeAngleLimit();
    m_criticalAngleTolerance = info.GetCriticalAngleTolerance();
    m_minBoreClearanceRadius = info.GetMinBoreClearanceRadius();
    m_autoCalc = info.IsAutoCalc();
    // The answer is the copied flag, not a sign of success.
    return m_autoCalc;
}
