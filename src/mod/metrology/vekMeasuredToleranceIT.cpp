#include "vekMeasuredToleranceIT.h"

#include "vekMeasuredToleranceCO.h"

vekMeasuredToleranceIT::vekMeasuredToleranceIT(vekMeasuredToleranceCO& collection, int mode)
    : vekIterator(&collection, mode), m_collection(&collection)
{
}

vekMeasuredToleranceIT::~vekMeasuredToleranceIT() = default;

vekMeasuredTolerance& vekMeasuredToleranceIT::GetTolerance() const
{
    return m_collection->GetAt(GetPosition());
}
