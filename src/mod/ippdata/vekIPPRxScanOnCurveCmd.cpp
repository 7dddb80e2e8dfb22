#include "vekIPPRxScanOnCurveCmd.h"

#include "vekString.h"

vekIPPRxScanOnCurveCmd::vekIPPRxScanOnCurveCmd() = default;

vekIPPRxScanOnCurveCmd::~vekIPPRxScanOnCurveCmd() = default;

vekString vekIPPRxScanOnCurveCmd::BuildDensityArguments(double distance, double angle, bool atNominals) const
{
    vekString text("Dis(");
    bool written = AppendLength(text, distance);
    text += "),Angle(";
    written = AppendAngle(text, angle) && written;
    text += atNominals ? "),AtNominals(1)" : "),AtNominals(0)";
    return written ? text : vekString();
}
