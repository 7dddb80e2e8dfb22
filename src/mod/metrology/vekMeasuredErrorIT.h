#pragma once
// Walks a vekMeasuredErrorCO; the count is read at every step.

#include "vekIterator.h"

class vekMeasuredError;
class vekMeasuredErrorCO;

class vekMeasuredErrorIT : public vekIterator
{
public:
    vekMeasuredErrorIT(vekMeasuredErrorCO& collection, int mode);
    // A read-only walk.
    explicit vekMeasuredErrorIT(const vekMeasuredErrorCO& collection);
    ~vekMeasuredErrorIT() override;

    // The error at the current position, or null outside the collection.
    vekMeasuredError* GetError() const;

private:
    const vekMeasuredErrorCO* m_collection;
};
