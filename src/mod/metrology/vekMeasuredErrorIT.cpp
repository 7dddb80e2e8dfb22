#include "vekMeasuredErrorIT.h"

#include "vekMeasuredErrorCO.h"

vekMeasuredErrorIT::vekMeasuredErrorIT(vekMeasuredErrorCO& collection, int mode)
    : vekIterator(&collection, mode), m_collection(&collection)
{
}

vekMeasuredErrorIT::vekMeasuredErrorIT(const vekMeasuredErrorCO& collection)
    : vekIterator(static_cast<const vekContainer*>(&collection)), m_collection(&collection)
{
}

vekMeasuredErrorIT::~vekMeasuredErrorIT() = default;

vekMeasuredError* vekMeasuredErrorIT::GetError() const
{
    return m_collection->GetAt(GetPosition());
}
