/*
 * Passes construction and the lookup of the current item to the typed iterator base.
 */
#include "vekPatternIT.h"

#include "vekPatternCO.h"

vekPatternIT::vekPatternIT(vekPatternCO* patterns, int mode)
    : vekTypedIT(patterns, mode)
{
}

vekPatternIT::vekPatternIT(const vekPatternCO* patterns)
    : vekTypedIT(patterns)
{
}

vekPattern* vekPatternIT::GetPattern() const
{
    return ItemAtPosition();
}
