/*
 * Chains two in-place corrections of one measurement, the master's first, then the calibration's.
 */
#include "vekCalCMP.h"

#include "vekMeasurement.h"

vekCalCMP::vekCalCMP(const vekMeasurement& reference, const vekMeasurement& calibration)
    : vekCMP(reference), m_calibration(calibration.GetAtNominal().GetErrorsConst())
{
}

vekCalCMP::~vekCalCMP() = default;

vekError vekCalCMP::Compare(vekMeasurement& measurement)
{
    vekError result = vekCMP::Compare(measurement);
    // Stopping here keeps calibration errors off data the master step refused.
    if (result.IsError())
        return result;
    m_calibration.Correct(measurement.GetAtNominal());
    return m_calibration.GetError();
}
