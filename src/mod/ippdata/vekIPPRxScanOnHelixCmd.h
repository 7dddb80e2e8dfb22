#pragma once
// The arguments of ScanOnHelix: thirteen numbers joined by "," without blanks.

#include "vekIPPRxCmd.h"

class vekIPPRxScanOnHelixCmd : public vekIPPRxCmd
{
public:
    vekIPPRxScanOnHelixCmd();
    ~vekIPPRxScanOnHelixCmd() override;

    // Centre and start (points), normal, then delta, surface angle and step given in
    // radians and written in degrees, then the pitch (a length, unchanged).
    vekString BuildArguments(const vekCoordinate& centre, const vekCoordinate& start, const vekVector& normal,
                             double delta, double surfaceAngle, double step, double pitch) const;
};
