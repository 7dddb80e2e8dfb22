/*
 * Fills an owned list of measurements, singly or as a deep copy of another list. SetFrom builds on
 * AddNew, so its copies carry the default tag.
 */
#include "vekMeasurementCO.h"

#include <memory>

vekMeasurementCO::vekMeasurementCO() = default;

vekMeasurementCO::~vekMeasurementCO() = default;

vekMeasurement* vekMeasurementCO::AddNew()
{
    auto measurement = std::make_unique<vekMeasurement>();
    vekMeasurement* added = measurement.get();
    // Ownership passes to the collection here; the plain pointer was taken before, because release
    // empties the smart pointer.
    Append(measurement.release());
    return added;
}

void vekMeasurementCO::SetFrom(const vekMeasurementCO& other)
{
    // Reset would otherwise delete the very measurements to be copied.
    if (&other == this)
        return;
    Reset();
    for (int i = 0; i < other.GetCount(); ++i)
    {
        const vekMeasurement* source = other.GetAt(i);
        vekMeasurement* copy = AddNew();
        copy->GetAtNominal().AddClones(source->GetAtNominal());
        copy->GetMeasured().AddCopies(source->GetMeasured());
        copy->GetNominals().Append(source->GetNominals());
    }
}
