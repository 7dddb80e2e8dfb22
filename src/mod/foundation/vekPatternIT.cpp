#include "vekPatternIT.h"

#include "vekPatternCO.h"

vekPatternIT::vekPatternIT(vekPatternCO* patterns, int mode)
    : vekIterator(patterns, mode)
{
}

vekPatternIT::vekPatternIT(const vekPatternCO* patterns)
    : vekIterator(patterns)
{
}

vekPattern* vekPatternIT::GetPattern() const
{
    const auto* patterns = dynamic_cast<const vekPatternCO*>(GetConstContainer());
    return patterns ? patterns->GetAt(GetPosition()) : nullptr;
}
