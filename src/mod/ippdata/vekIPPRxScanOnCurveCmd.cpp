#include "vekIPPRxScanOnCurveCmd.h"

#include "vekString.h"

vekIPPRxScanOnCurveCmd::vekIPPRxScanOnCurveCmd() = default;

vekIPPRxScanOnCurveCmd::~vekIPPRxScanOnCurveCmd() = default;

vekString vekIPPRxScanOnCurveCmd::BuildDensityArguments(double distance, double angle, bool atNominals) const
{
    vekString text("Dis(");
    AppendLength(text, distance);
    text += "),Angle(";
    AppendAngle(text, angle);
    text += atNominals ? "),AtNominals(1)" : "),AtNominals(0)";
    return text;
}
