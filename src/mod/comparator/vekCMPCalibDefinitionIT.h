#pragma once
// A walk over calibration definitions.

#include "vekCMPCalibDefinitionCO.h"
#include "vekTypedIT.h"

class vekCMPCalibDefinitionIT : public vekTypedIT<vekCMPCalibDefinitionCO>
{
public:
    explicit vekCMPCalibDefinitionIT(vekCMPCalibDefinitionCO& collection);

    // The definition at the position; null when the walk is not on one.
    vekCMPCalibDefinition* GetDefinition() const { return WritableAddressAtPosition(); }
};
