#pragma once
// The best fit of a master: the coordinate system that brings all the master's items,
// taken together, into least-squares agreement with their nominals (all six degrees of
// freedom free).

#include "vekCoordinateSystem.h"

class vekCMPMasterData;

class vekCMPFitCalc
{
public:
    vekCMPFitCalc();
    vekCMPFitCalc(const vekCMPFitCalc&) = delete;
    vekCMPFitCalc& operator=(const vekCMPFitCalc&) = delete;
    virtual ~vekCMPFitCalc();

    // The fitted system; the unit system when the master has nothing to fit by. The master
    // data is not changed.
    vekCoordinateSystem Fit(const vekCMPMasterData& master) const;
};
