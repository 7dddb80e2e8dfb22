#pragma once
// The measurements of a comparison, owned: the collection deletes them on Reset, Shrink
// past their index and at its end. Index accessors answer null outside the collection.

#include "vekPagedCO.h"

class vekMeasurement;

class vekMeasurementCO : public vekPagedCO
{
public:
    vekMeasurementCO();
    vekMeasurementCO(const vekMeasurementCO&) = delete;
    vekMeasurementCO& operator=(const vekMeasurementCO&) = delete;
    ~vekMeasurementCO() override;

    // A new default measurement, appended; the collection owns it.
    vekMeasurement* AddNew();
    // Takes ownership and appends; a null measurement is refused (false).
    bool Append(vekMeasurement* measurement);
    vekMeasurement* GetAt(int index) const;
    // Reset; then a new measurement for each of the other's, with copies of its measured
    // data, measured points and nominals (not its tag).
    void SetFrom(const vekMeasurementCO& other);
    // Same count and equal measurements in order.
    bool IsEqual(const vekMeasurementCO& other) const;
    bool IsNotEqual(const vekMeasurementCO& other) const { return !IsEqual(other); }

    // Deletes the measurements from index n on.
    void Shrink(int n) override;
    // Deletes every measurement.
    void Reset() override;

private:
    vekMeasurement*& SlotOf(int index) const;
    void DeleteFrom(int first);
};
