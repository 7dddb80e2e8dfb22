/*
 * Builds the line scan arguments and the shorter hint that goes with them, both empty when a
 * number fails.
 */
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
    // Start and end take the places that centre and start have in the circle and helix scans.
    bool written = AppendPointsAndNormal(text, start, end, normal);
    text += ",";
    written = AppendLength(text, stepWidth) && written;
    return written ? text : vekString();
}

vekString vekIPPRxScanOnLineCmd::BuildHintArguments(double angle, double form) const
{
    // With three decimals for both, angle 45 and form 0.1 give "45.000,0.100".
    vekString text;
    bool written = AppendAngle(text, angle);
    text += ",";
    written = AppendLength(text, form) && written;
    return written ? text : vekString();
}
