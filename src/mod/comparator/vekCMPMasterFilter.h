#pragma once
// The filter of single-point commands and of scans alike: nominal and measured lists of
// the same length are paired point for point, in order; lists of different lengths go
// through the scan pairing.

#include "vekCMPDataFilter.h"

class vekCMPMasterFilter : public vekCMPDataFilter
{
public:
    explicit vekCMPMasterFilter(vekMeasuredDataCO& target);
    ~vekCMPMasterFilter() override;

    vekError Filter(const vekVPointCO& nominals, const vekMeasuredPointCO& measured, const vekDataTag& tag) override;
};
