#pragma once
// The comparison with a calibrated master: the master's errors are taken away, then the
// calibration's errors of the same position are added, so each item becomes measured -
// master + calibration.

#include "vekCMP.h"
#include "vekCalMDataCorrector.h"

class vekCalCMP : public vekCMP
{
public:
    // Neither measurement is owned; both must outlive the comparison.
    vekCalCMP(const vekMeasurement& reference, const vekMeasurement& calibration);
    ~vekCalCMP() override;

    // The master comparison; when it succeeded, the calibration correction (7007 when the
    // calibration's count differs, nothing moved by it).
    vekError Compare(vekMeasurement& measurement) override;

private:
    vekCalMDataCorrector m_calibration;
};
