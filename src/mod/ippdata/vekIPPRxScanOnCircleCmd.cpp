#include "vekIPPRxScanOnCircleCmd.h"

#include "vekAngle.h"
#include "vekCoordinate.h"
#include "vekString.h"
#include "vekVector.h"

vekIPPRxScanOnCircleCmd::vekIPPRxScanOnCircleCmd() = default;

vekIPPRxScanOnCircleCmd::~vekIPPRxScanOnCircleCmd() = default;

vekString vekIPPRxScanOnCircleCmd::BuildArguments(const vekCoordinate& centre, const vekCoordinate& start,
                                                  const vekVector& normal, const vekAngle& delta,
                                                  const vekAngle& surfaceAngle, const vekAngle& step) const
{
    vekString text;
    AppendPointsAndNormal(text, centre, start, normal);
    text += ",";
    AppendAngle(text, delta.GetDegrees());
    text += ",";
    AppendAngle(text, surfaceAngle.GetDegrees());
    text += ",";
    AppendAngle(text, step.GetDegrees());
    return text;
}
