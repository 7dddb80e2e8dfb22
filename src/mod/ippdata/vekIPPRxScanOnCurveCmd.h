#pragma once
// The arguments of ScanOnCurve and of ScanOnCurveDensity.

#include "vekIPPRxCmd.h"

class vekIPPRxScanOnCurveCmd : public vekIPPRxCmd
{
public:
    vekIPPRxScanOnCurveCmd();
    ~vekIPPRxScanOnCurveCmd() override;

    // "Dis(distance),Angle(angle),AtNominals(1 or 0)": the distance as a length and the
    // angle in degrees, both unchanged.
    vekString BuildDensityArguments(double distance, double angle, bool atNominals) const;
};
