#pragma once
// Walks a vekMeasuredToleranceCO.

#include "vekTypedIT.h"

class vekMeasuredTolerance;
class vekMeasuredToleranceCO;

class vekMeasuredToleranceIT : public vekTypedIT<vekMeasuredToleranceCO>
{
public:
    vekMeasuredToleranceIT(vekMeasuredToleranceCO& collection, int mode);
    ~vekMeasuredToleranceIT() override;

    // The cell at the current position (a scratch default pair outside the collection).
    vekMeasuredTolerance& GetTolerance() const;
};
