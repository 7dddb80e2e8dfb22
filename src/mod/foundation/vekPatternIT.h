#pragma once
// Walk over a vekPatternCO in the order of its patterns.

#include "vekIterator.h"

class vekPattern;
class vekPatternCO;

class vekPatternIT : public vekIterator
{
public:
    vekPatternIT(vekPatternCO* patterns, int mode = PLAIN);
    // Read-only walk.
    explicit vekPatternIT(const vekPatternCO* patterns);

    // The pattern at the current position of the iterated collection; null outside it.
    vekPattern* GetPattern() const;
};
