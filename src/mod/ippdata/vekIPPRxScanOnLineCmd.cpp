#include "vekIPPRxScanOnLineCmd.h"

#include "vekCoordinate.h"
#include "vekString.h"
#include "vekVector.h"

vekIPPRxScanOnLineCmd::vekIPPRxScanOnLineCmd() = default;

vekIPPRxScanOnLineCmd::~vekIPPRxScanOnLineCmd() = default;

vekString vekIPPRxScanOnLineCmd::BuildArguments(const vekCoordinate& start, const vekCoordinate& end,
                                                const vekVector& normal, double stepWidth) const
{
    vekString text;
    AppendPointsAndNormal(text, start, end, normal);
    text += ",";
    AppendLength(text, stepWidth);
    return text;
}

vekString vekIPPRxScanOnLineCmd::BuildHintArguments(double angle, double form) const
{
    vekString text;
    AppendAngle(text, angle);
    text += ",";
    AppendLength(text, form);
    return text;
}
