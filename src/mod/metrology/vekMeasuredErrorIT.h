#pragma once
// Walks a vekMeasuredErrorCO; the count is read at every step.

#include "vekTypedIT.h"

class vekMeasuredError;
class vekMeasuredErrorCO;

class vekMeasuredErrorIT : public vekTypedIT<vekMeasuredErrorCO>
{
public:
    vekMeasuredErrorIT(vekMeasuredErrorCO& collection, int mode);
    // A read-only walk.
    explicit vekMeasuredErrorIT(const vekMeasuredErrorCO& collection);
    ~vekMeasuredErrorIT() override;

    // The error at the current position, or null outside the collection.
    vekMeasuredError* GetError() const;
};
