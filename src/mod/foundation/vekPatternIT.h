#pragma once
// Walk over a vekPatternCO in the order of its patterns.

#include "vekTypedIT.h"

class vekPattern;
class vekPatternCO;

class vekPatternIT : public vekTypedIT<vekPatternCO>
{
public:
    vekPatternIT(vekPatternCO* patterns, int mode = PLAIN);
    // Read-only walk.
    explicit vekPatternIT(const vekPatternCO* patterns);

    // The pattern at the current position of the iterated collection; null outside it.
    vekPattern* GetPattern() const;
};
