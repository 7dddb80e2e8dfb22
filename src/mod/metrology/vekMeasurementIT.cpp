#include "vekMeasurementIT.h"

#include "vekMeasurementCO.h"

vekMeasurementIT::vekMeasurementIT(const vekMeasurementCO& collection)
    : vekIterator(static_cast<const vekContainer*>(&collection)), m_collection(&collection)
{
}

vekMeasurementIT::~vekMeasurementIT() = default;

vekMeasurement* vekMeasurementIT::GetMeasurement() const
{
    return m_collection->GetAt(GetPosition());
}
