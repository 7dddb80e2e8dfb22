#include "vekPPAlignTool.h"

#include "vekHeadAngleInfo.h"
#include "vekHeadOrientation.h"
#include "vekMove.h"

#include <cmath>

VEK_PP_DEFINE_CLASS(vekPPAlignTool, vekProbePathItem)

bool vekPPAlignTool::IsAxisSet(const vekVector& axis)
{
    return std::fabs(axis.GetI()) > 1e-9 || std::fabs(axis.GetJ()) > 1e-9 || std::fabs(axis.GetK()) > 1e-9;
}

void vekPPAlignTool::ApplyToMove(vekMove& move) const
{
    vekHeadOrientation orientation(move.GetHeadOrientation());
    vekVector probe = orientation.GetProbeVector();
    if (HasPrimaryAxis())
    {
        probe = m_primary;
        probe.Reverse();
    }
    const vekVector reference = HasSecondaryAxis() ? m_secondary : orientation.GetSecondaryVector();
    vekHeadAngleInfo limits(false);
    limits.SetA(0.0, 120.0, 7.5, 7.5, "A");
    limits.SetB(-180.0, 180.0, 7.5, 7.5, "B");
    // Whether the solution lies within the limits or fits the reference direction is not
    // looked at: the solver's tolerance checks are off (0), A below 0.002565 counts as 0.
    orientation.SetFromVectors(probe, reference, limits, 0.0, 0.0, 0.002565);
    move.SetHeadOrientation(orientation, true);
}
