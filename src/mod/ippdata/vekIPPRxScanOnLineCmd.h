#pragma once
// The arguments of ScanOnLine and of ScanOnLineHint.

#include "vekIPPRxCmd.h"

class vekIPPRxScanOnLineCmd : public vekIPPRxCmd
{
public:
    vekIPPRxScanOnLineCmd();
    ~vekIPPRxScanOnLineCmd() override;

    // Ten numbers joined by ",": start X, Y, Z and end X, Y, Z (points), normal I, J, K,
    // then the step width (a length, unchanged).
    vekString BuildArguments(const vekCoordinate& start, const vekCoordinate& end, const vekVector& normal,
                             double stepWidth) const;
    // "angle,form": the angle in degrees and the form as a length, both unchanged.
    vekString BuildHintArguments(double angle, double form) const;
};
