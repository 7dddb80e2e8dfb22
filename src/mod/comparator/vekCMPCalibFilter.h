#pragma once
// The filter used when calibration data is loaded: as the master filter, but each paired
// item's measured point takes the nominal vector as its surface normal (its approach point
// is placed again along it), whatever normal the measurement delivered.

#include "vekCMPMasterFilter.h"

class vekCMPCalibFilter : public vekCMPMasterFilter
{
public:
    explicit vekCMPCalibFilter(vekMeasuredDataCO& target);
    ~vekCMPCalibFilter() override;

    void AddMatched(const vekMeasuredPoint& measured, const vekVPoint& nominal, const vekDataTag& tag) override;
};
