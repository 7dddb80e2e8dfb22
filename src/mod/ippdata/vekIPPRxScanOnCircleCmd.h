#pragma once
// The arguments of ScanOnCircle: twelve numbers joined by "," without blanks.

#include "vekIPPRxCmd.h"

class vekAngle;

class vekIPPRxScanOnCircleCmd : public vekIPPRxCmd
{
public:
    vekIPPRxScanOnCircleCmd();
    ~vekIPPRxScanOnCircleCmd() override;

    // Centre X, Y, Z and start X, Y, Z (points), normal I, J, K, then delta, surface angle
    // and step in degrees.
    vekString BuildArguments(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                             const vekAngle& delta, const vekAngle& surfaceAngle, const vekAngle& step) const;
};
