/*
 * Moves a system in one step without iteration: two mean points come from the fitter's errors, and
 * their difference becomes the shift.
 */
#include "vekTranslationCalculator.h"

#include "vekCoordinateSystem.h"
#include "vekFitter.h"
#include "vekMeasuredErrorCO.h"

vekTranslationCalculator::vekTranslationCalculator(vekFitter& fitter, int16_t errorMode)
    : vekFitCalculator(fitter, TYPE_TRANSLATION, errorMode)
{
}

vekTranslationCalculator::~vekTranslationCalculator() = default;

bool vekTranslationCalculator::Calculate(vekCoordinateSystem& system)
{
    const vekMeasuredErrorCO* errors = m_fitter.GetErrors();
    vekCoordinate measured;
    vekCoordinate nominal;
    // Both means are fetched before the system is touched, so every false return leaves it as
    // given.
    if (!errors || !errors->GetMeanMeasuredPoint(measured) || !errors->GetMeanNominalPoint(nominal))
        return false;
    measured.Subtract(nominal);
    system.Translate(measured);
    return true;
}
