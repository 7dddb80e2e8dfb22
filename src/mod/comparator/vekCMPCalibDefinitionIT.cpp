/*
 * Starts a typed walk over a collection of calibration definitions.
 */
#include "vekCMPCalibDefinitionIT.h"

vekCMPCalibDefinitionIT::vekCMPCalibDefinitionIT(vekCMPCalibDefinitionCO& collection)
    : vekTypedIT<vekCMPCalibDefinitionCO>(&collection)
{
}
