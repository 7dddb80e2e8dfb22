#pragma once
// Sub-fitter step (type 2): shifts the common surface offset of the measured data by the
// mean of the fitter's valid adjusted errors; the system is not changed.

#include "vekFitCalculator.h"

class vekOffsetCalculator : public vekFitCalculator
{
public:
    vekOffsetCalculator(vekFitter& fitter, int16_t errorMode);
    ~vekOffsetCalculator() override;

    // False without adjusted errors.
    bool Calculate(vekCoordinateSystem& system) override;
};
