#pragma once
// The master calculation with a best fit: the master is fitted first, its errors are taken
// in the fitted system, and the fitted system becomes the master's coordinate system.

#include "vekMasterCalc.h"

class vekFittedMasterCalc : public vekMasterCalc
{
public:
    vekFittedMasterCalc();
    ~vekFittedMasterCalc() override;

    void Calculate(vekCMPMasterData& master) override;
};
