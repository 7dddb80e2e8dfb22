#pragma once
// Walk over a vekPropertyCO in the order of its properties.

#include "vekTypedIT.h"

class vekProperty;
class vekPropertyCO;

class vekPropertyIT : public vekTypedIT<vekPropertyCO>
{
public:
    vekPropertyIT(vekPropertyCO* properties, int mode = PLAIN);
    // Read-only walk.
    explicit vekPropertyIT(const vekPropertyCO* properties);

    // The property at the current position of the writable collection; null outside it or
    // for a read-only walk.
    vekProperty* GetProperty() const;
    // The property at the current position of the iterated collection; null outside it.
    const vekProperty* GetConstProperty() const;
};
