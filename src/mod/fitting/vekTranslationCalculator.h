#pragma once
// Sub-fitter step (type 1): moves the system by the difference between the mean measured
// point and the mean nominal point of the fitter's adjusted errors.

#include "vekFitCalculator.h"

class vekTranslationCalculator : public vekFitCalculator
{
public:
    vekTranslationCalculator(vekFitter& fitter, int16_t errorMode);
    ~vekTranslationCalculator() override;

    // False, the system unchanged, without adjusted errors.
    bool Calculate(vekCoordinateSystem& system) override;
};
