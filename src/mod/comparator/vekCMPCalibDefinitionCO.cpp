/*
 * Stores copies of calibration definitions in pages of fixed size; adding reports true in every
 * case.
 */
#include "vekCMPCalibDefinitionCO.h"

vekCMPCalibDefinitionCO::vekCMPCalibDefinitionCO() : vekTypedPagedCO<vekCMPCalibDefinition>(DEFINITIONS_PER_PAGE) {}

vekCMPCalibDefinitionCO::~vekCMPCalibDefinitionCO() = default;

bool vekCMPCalibDefinitionCO::Add(const vekCMPCalibDefinition& definition)
{
    AppendCopy(definition);
    return true;
}
