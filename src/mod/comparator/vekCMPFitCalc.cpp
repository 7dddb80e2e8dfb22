/*
 * Gathers clones of the master's at-nominal items, fits them with least squares as the one
 * sub-fitter, and returns the resulting system or, when the fit fails, a reset one.
 */
#include "vekCMPFitCalc.h"

#include "vekCMPMasterData.h"
#include "vekFitCompare.h"
#include "vekFitter.h"
#include "vekFittingParameters.h"
#include "vekMeasuredDataCO.h"

namespace
{
constexpr int LEAST_SQUARES = 3;
} // namespace

vekCMPFitCalc::vekCMPFitCalc() = default;

vekCMPFitCalc::~vekCMPFitCalc() = default;

vekCoordinateSystem vekCMPFitCalc::Fit(const vekCMPMasterData& master) const
{
    vekMeasuredDataCO gathered;
    master.CollectAtNominal(gathered);
    // Set on the clones, so the master's own items keep their error mode.
    gathered.SetErrorMode(0);

    vekFittingParameters parameters;
    parameters.Free(vekFittingParameters::FullFreedom());
    vekFitCompare compare(gathered);
    const vekCoordinateSystem base;
    vekCoordinateSystem fitted;
    vekFitter fitter(gathered, parameters, compare, base);
    fitter.ClearSubFitters();
    fitter.AddSubFitter(LEAST_SQUARES, 0);
    double figure = 0.0;
    if (!fitter.Fit(fitted, figure))
        fitted.Reset();
    return fitted;
}
