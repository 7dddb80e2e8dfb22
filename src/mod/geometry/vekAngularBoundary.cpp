/*
 * Turns an arc length at a radius into an equal parameter trim at both ends of an angular range.
 */
#include "vekAngularBoundary.h"

#include "vekAngle.h"
#include "vekGeometryConstants.h"

namespace {
constexpr double SMALLEST_RADIUS = 1e-8;
}

vekAngularBoundary::vekAngularBoundary(const vekAngle& start, const vekAngle& end, double distance, double radius)
    : vekParametricBoundary(start.GetRadians(), end.GetRadians())
{
    if (vekIsWithin(radius, vekZERO_VALUE))
        radius = SMALLEST_RADIUS;
    const double trim = distance / radius;
    // The trim follows the sweep: a range from 2 down to 1 with a trim of 0.1 starts at 1.9, not
    // 2.1.
    const double min = GetParameter(GetEnd() > GetStart() ? GetStart() + trim : GetStart() - trim);
    SetMinParametric(min);
    SetMaxParametric(1.0 - min);
}

vekAngularBoundary::vekAngularBoundary(const vekParametricBoundary& other)
    : vekParametricBoundary(other)
{
}

vekAngularBoundary::~vekAngularBoundary() = default;

vekAngle& vekAngularBoundary::GetAngle(vekAngle& angle, double t) const
{
    angle.SetRadians(GetValue(t));
    return angle;
}
