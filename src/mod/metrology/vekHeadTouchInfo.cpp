/*
 * Answers geometric questions of a head-touch calculation by reading through the borrowed pointers
 * on each call, so a change of tip, head angle or head geometry shows in the next answer. The
 * pointer a getter reads must be set by then.
 */
#include "vekHeadTouchInfo.h"

#include "vekCoordinate.h"
#include "vekHeadAngle.h"
#include "vekHeadAngleCalculator.h"
#include "vekRange.h"

vekHeadTouchInfo::vekHeadTouchInfo(vekCoordinate* tipPosition, vekHeadAngle* headAngle,
                                   vekHeadAngleCalculator* calculator, vekMoveParameters* moveParameters)
    : m_tipPosition(tipPosition), m_headAngle(headAngle), m_calculator(calculator), m_moveParameters(moveParameters)
{
}

vekHeadTouchInfo::~vekHeadTouchInfo() = default;

double vekHeadTouchInfo::GetProbeLength() const
{
    return m_calculator->GetHeadGeometry().GetProbeLength();
}

vekCoordinate vekHeadTouchInfo::GetHeadCentreFor(const vekCoordinate& tip) const
{
    vekCoordinate centre;
    // Only the tip can be substituted. A and B come from the shared head angle, so a tip meant for
    // another orientation needs that angle updated first.
    m_calculator->CalcHeadRotationPoint(tip, m_headAngle->GetA(), m_headAngle->GetB(), centre);
    return centre;
}

vekCoordinate vekHeadTouchInfo::GetHeadCentre() const
{
    return GetHeadCentreFor(*m_tipPosition);
}

void vekHeadTouchInfo::GetAxisRange(int axis, vekRange& range) const
{
    const vekHeadAngleInfo& limits = m_calculator->GetHeadGeometry().GetHeadAngleInfo();
    if (axis == AXIS_A)
        range = limits.GetARange();
    else if (axis == AXIS_B)
        range = limits.GetBRange();
}
