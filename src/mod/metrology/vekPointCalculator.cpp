/*
 * Places helix points on a cone by passing its geometry to a local vekArc, then appending the
 * arc's point list to the caller's.
 */
#include "vekPointCalculator.h"

#include "vekCone.h"
#include "vekVPointCO.h"

vekPointCalculator::~vekPointCalculator() = default;

void vekPointCalculator::CalcConePoints(const vekCone& cone, double turns, int count, vekVPointCO& points) const
{
    vekArc arc;
    arc.GenerateHelixPoints(cone.GetCenter(), cone.GetDistanceToTop(), cone.GetTopRadius(), cone.GetDistanceToBottom(),
                            cone.GetBottomRadius(), cone.GetAxis(), cone.GetDirection(), cone.GetCircle(),
                            cone.GetMaterialSide(), cone.GetStartAngle(), cone.GetEndAngle(), turns, count, false,
                            cone.GetReverse());
    // Points the caller already holds are kept in front.
    points.Append(arc.GetPointList());
}
