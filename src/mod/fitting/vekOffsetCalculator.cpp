/*
 * Adds the mean of the fitter's adjusted errors to the fitter's running total, leaves the system
 * alone, and answers false when there are no errors to average.
 */
#include "vekOffsetCalculator.h"

#include "vekFitter.h"
#include "vekMeasuredErrorCO.h"

vekOffsetCalculator::vekOffsetCalculator(vekFitter& fitter, int16_t errorMode)
    : vekFitCalculator(fitter, TYPE_OFFSET, errorMode)
{
}

vekOffsetCalculator::~vekOffsetCalculator() = default;

bool vekOffsetCalculator::Calculate(vekCoordinateSystem&)
{
    const vekMeasuredErrorCO* errors = m_fitter.GetErrors();
    if (!errors || errors->GetCount() == 0)
        return false;
    double mean = 0.0;
    errors->GetMean(mean);
    m_fitter.AddTotal(mean);
    return true;
}
