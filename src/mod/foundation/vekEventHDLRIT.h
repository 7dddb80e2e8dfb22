#pragma once
// Walk over a vekEventHDLRCO.

#include "vekTypedIT.h"

class vekEventHDLR;
class vekEventHDLRCO;

class vekEventHDLRIT : public vekTypedIT<vekEventHDLRCO>
{
public:
    explicit vekEventHDLRIT(vekEventHDLRCO* handlers, int mode = PLAIN);
    explicit vekEventHDLRIT(const vekEventHDLRCO* handlers);

    // The handler at GetPosition(); null when the position is outside the collection.
    vekEventHDLR* GetHandler() const;
};
