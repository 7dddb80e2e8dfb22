#pragma once
// The measurements of a comparison, owned: the collection deletes them on Reset, Shrink
// past their index and at its end. Index accessors answer null outside the collection.

#include "vekCountedPointerCO.h"
#include "vekMeasurement.h"

class vekMeasurementCO : public vekCountedPointerCO<vekMeasurement, vekOwnedItems>
{
public:
    vekMeasurementCO();
    ~vekMeasurementCO() override;

    // A new default measurement, appended; the collection owns it. (Append takes ownership
    // of a measurement made outside.)
    vekMeasurement* AddNew();
    // Reset; then a new measurement for each of the other's, with copies of its measured
    // data, measured points and nominals (not its tag).
    void SetFrom(const vekMeasurementCO& other);
    // Same count and equal measurements in order.
    bool IsEqual(const vekMeasurementCO& other) const { return ItemsEqual(other); }
    bool IsNotEqual(const vekMeasurementCO& other) const { return !IsEqual(other); }
};
