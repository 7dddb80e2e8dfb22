#pragma once
// Shared detail of an error, reference counted: every vekError that points to it holds one
// reference, and the last release deletes it. Concrete details derive from it.

#include "vekRefCountedBase.h"

class vekString;

class vekErrorRep : public vekRefCountedBase
{
public:
    vekErrorRep();
    ~vekErrorRep() override;

    // A text describing the error.
    virtual vekString GetDescription() const = 0;
};
