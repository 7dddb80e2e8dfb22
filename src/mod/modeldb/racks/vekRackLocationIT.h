#pragma once
// A walk over the ports of a rack, in either direction: GetCurrent answers the location at
// the backward index after Prev, otherwise at the forward index.

#include "vekIterator.h"

class vekRackLocation;
class vekRackLocationCO;

class vekRackLocationIT : public vekIterator
{
public:
    explicit vekRackLocationIT(vekRackLocationCO* locations, int mode = PLAIN);
    ~vekRackLocationIT() override;

    // The location at the current position, or null outside the collection.
    vekRackLocation* GetCurrent() const;
};
