/*
 * Delegates the whole calculation to a temporary vekCMPErrorCalc and keeps no state.
 */
#include "vekMasterCalc.h"

#include "vekCMPErrorCalc.h"
#include "vekCMPMasterData.h"

vekMasterCalc::vekMasterCalc() = default;

vekMasterCalc::~vekMasterCalc() = default;

void vekMasterCalc::Calculate(vekCMPMasterData& master)
{
    vekCMPErrorCalc().Calculate(master);
}
