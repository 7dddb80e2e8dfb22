/*
 * Steps through a measured-data collection and filters it by kind: Next and Prev move the base
 * iterator place by place until Matches accepts the item there or the base step fails.
 */
#include "vekMeasuredDataIT.h"

#include "vekMeasuredDataCO.h"

vekMeasuredDataIT::vekMeasuredDataIT(vekMeasuredDataCO& collection, int mode)
    : vekTypedIT(&collection, mode)
{
}

vekMeasuredDataIT::vekMeasuredDataIT(const vekMeasuredDataCO& collection, const vekClassInfo* kind)
    : vekTypedIT(&collection), m_kind(kind)
{
}

vekMeasuredDataIT::~vekMeasuredDataIT() = default;

bool vekMeasuredDataIT::Matches() const
{
    const vekMeasuredData* item = GetData();
    // Without a kind every position matches; with one, a null item never does, so IsKindOf is not
    // called on null.
    return !m_kind || (item && item->IsKindOf(m_kind));
}

bool vekMeasuredDataIT::Next()
{
    while (vekIterator::Next())
        if (Matches())
            return true;
    return false;
}

bool vekMeasuredDataIT::Prev()
{
    while (vekIterator::Prev())
        if (Matches())
            return true;
    return false;
}

vekMeasuredData* vekMeasuredDataIT::GetData() const
{
    return ItemAtPosition();
}
