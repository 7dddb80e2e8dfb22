/*
 * Forwards each trial system to the measured data's own error calculation.
 */
#include "vekFitCompare.h"

#include "vekMeasuredDataCO.h"

vekFitCompare::~vekFitCompare() = default;

void vekFitCompare::Compare(const vekCoordinateSystem& system)
{
    m_data.CalculateErrors(system);
}
