#pragma once
// Walks a vekVPointCO. The count is read at every step, so points added during the walk
// are visited.

#include "vekTypedIT.h"

class vekVPoint;
class vekVPointCO;

class vekVPointIT : public vekTypedIT<vekVPointCO>
{
public:
    explicit vekVPointIT(vekVPointCO& collection, int mode = PLAIN);
    ~vekVPointIT() override;

    // The point at the current position, which must lie inside the collection.
    vekVPoint& GetVPoint() const;
};
