#pragma once
// Adds calibration errors back onto measured data: as the master corrector, but each valid
// item moves forward by its reference error along the error's vector.

#include "vekMeasuredDataCorrector.h"

class vekCalMDataCorrector : public vekMeasuredDataCorrector
{
public:
    // The calibration errors are not owned and must outlive the corrector.
    explicit vekCalMDataCorrector(const vekMeasuredErrorCO& calibrationErrors);
    ~vekCalMDataCorrector() override;

    // Moves a valid item by +error (errors within 1e-9 of 0 move nothing), rejects it when
    // the error is not valid. True, so the walk goes on.
    bool CorrectItem(vekMeasSinglePt& item, const vekMeasuredError& error) override;
};
