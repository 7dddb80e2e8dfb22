#pragma once
// Walks a vekMeasuredToleranceCO.

#include "vekIterator.h"

class vekMeasuredTolerance;
class vekMeasuredToleranceCO;

class vekMeasuredToleranceIT : public vekIterator
{
public:
    vekMeasuredToleranceIT(vekMeasuredToleranceCO& collection, int mode);
    ~vekMeasuredToleranceIT() override;

    // The cell at the current position (a scratch default pair outside the collection).
    vekMeasuredTolerance& GetTolerance() const;

private:
    vekMeasuredToleranceCO* m_collection;
};
