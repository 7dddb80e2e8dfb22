#pragma once
// Walks a vekCoordinateSystemCO; the count is read at every step.

#include "vekTypedIT.h"

class vekCoordinateSystem;
class vekCoordinateSystemCO;

class vekCoordinateSystemIT : public vekTypedIT<vekCoordinateSystemCO>
{
public:
    explicit vekCoordinateSystemIT(vekCoordinateSystemCO& collection, int mode = PLAIN);
    ~vekCoordinateSystemIT() override;

    // The system at the current position, which must lie inside the collection.
    vekCoordinateSystem* GetCoordinateSystem() const;
};
