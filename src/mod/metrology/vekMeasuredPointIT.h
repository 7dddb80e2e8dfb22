#pragma once
// Walks a vekMeasuredPointCO; the count is read at every step.

#include "vekTypedIT.h"

class vekMeasuredPoint;
class vekMeasuredPointCO;

class vekMeasuredPointIT : public vekTypedIT<vekMeasuredPointCO>
{
public:
    vekMeasuredPointIT(vekMeasuredPointCO& collection, int mode);
    // A read-only walk.
    explicit vekMeasuredPointIT(const vekMeasuredPointCO& collection);
    ~vekMeasuredPointIT() override;

    // The point at the current position, or null outside the collection.
    vekMeasuredPoint* GetPoint() const;
    vekMeasuredPoint* GetPointRef() const { return GetPoint(); }
    const vekMeasuredPoint* GetPointConst() const { return GetPoint(); }
};
