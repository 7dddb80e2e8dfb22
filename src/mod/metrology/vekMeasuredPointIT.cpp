#include "vekMeasuredPointIT.h"

#include "vekMeasuredPointCO.h"

vekMeasuredPointIT::vekMeasuredPointIT(vekMeasuredPointCO& collection, int mode)
    : vekIterator(&collection, mode), m_collection(&collection)
{
}

vekMeasuredPointIT::vekMeasuredPointIT(const vekMeasuredPointCO& collection)
    : vekIterator(static_cast<const vekContainer*>(&collection)), m_collection(&collection)
{
}

vekMeasuredPointIT::~vekMeasuredPointIT() = default;

vekMeasuredPoint* vekMeasuredPointIT::GetPoint() const
{
    return m_collection->GetAt(GetPosition());
}
