/*
 * Applies calibration errors to measured items as forward shifts.
 */
#include "vekCalMDataCorrector.h"

vekCalMDataCorrector::vekCalMDataCorrector(const vekMeasuredErrorCO& calibrationErrors)
    : vekMeasuredDataCorrector(calibrationErrors)
{
}

vekCalMDataCorrector::~vekCalMDataCorrector() = default;

bool vekCalMDataCorrector::CorrectItem(vekMeasSinglePt& item, const vekMeasuredError& error)
{
    // Factor 1.0 keeps the error's sign: 0.02 shifts the item by +0.02.
    return ShiftItem(item, error, 1.0);
}
