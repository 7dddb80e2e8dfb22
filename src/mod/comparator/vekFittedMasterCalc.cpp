/*
 * Moves a master into its best-fit coordinate system, with its errors taken in that system.
 */
#include "vekFittedMasterCalc.h"

#include "vekCMPFitCalc.h"
#include "vekCMPFittedErrorCalc.h"
#include "vekCMPMasterData.h"

vekFittedMasterCalc::vekFittedMasterCalc() = default;

vekFittedMasterCalc::~vekFittedMasterCalc() = default;

void vekFittedMasterCalc::Calculate(vekCMPMasterData& master)
{
    const vekCoordinateSystem fitted = vekCMPFitCalc().Fit(master);
    vekCMPFittedErrorCalc calculator;
    calculator.SetSystem(fitted);
    calculator.Calculate(master);
    // Set last, so the fit and the error calculation both work on the master before its system is
    // replaced.
    master.SetCoordinateSystem(fitted);
}
