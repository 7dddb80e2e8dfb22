/*
 * Walks a measurement collection read-only, yet hands out the current measurement through a
 * non-const pointer.
 */
#include "vekMeasurementIT.h"

#include "vekMeasurementCO.h"

vekMeasurementIT::vekMeasurementIT(const vekMeasurementCO& collection)
    : vekTypedIT(&collection)
{
}

vekMeasurementIT::~vekMeasurementIT() = default;

vekMeasurement* vekMeasurementIT::GetMeasurement() const
{
    return ItemAtPosition();
}
