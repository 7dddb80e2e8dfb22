#pragma once
// Compares a measurement with a reference (master) measurement: each item of the
// measurement's at-nominal data is moved back by the reference error of the same position.

#include "vekError.h"
#include "vekMeasuredDataCorrector.h"

class vekMeasurement;

class vekCMP
{
public:
    // The reference is not owned and must outlive the comparison.
    explicit vekCMP(const vekMeasurement& reference);
    vekCMP(const vekCMP&) = delete;
    vekCMP& operator=(const vekCMP&) = delete;

    // Corrects the measurement's at-nominal items in place. 7007 "Reference errors do not
    // match current surface", nothing moved, when the counts differ.
    virtual vekError Compare(vekMeasurement& measurement);
    virtual ~vekCMP();

private:
    vekMeasuredDataCorrector m_corrector;
};
