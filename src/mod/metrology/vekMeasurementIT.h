#pragma once
// Walks a vekMeasurementCO (read-only).

#include "vekTypedIT.h"

class vekMeasurement;
class vekMeasurementCO;

class vekMeasurementIT : public vekTypedIT<vekMeasurementCO>
{
public:
    explicit vekMeasurementIT(const vekMeasurementCO& collection);
    ~vekMeasurementIT() override;

    // The measurement at the current position, or null outside the collection.
    vekMeasurement* GetMeasurement() const;
};
