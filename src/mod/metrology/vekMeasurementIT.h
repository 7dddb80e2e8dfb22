#pragma once
// Walks a vekMeasurementCO (read-only).

#include "vekIterator.h"

class vekMeasurement;
class vekMeasurementCO;

class vekMeasurementIT : public vekIterator
{
public:
    explicit vekMeasurementIT(const vekMeasurementCO& collection);
    ~vekMeasurementIT() override;

    // The measurement at the current position, or null outside the collection.
    vekMeasurement* GetMeasurement() const;

private:
    const vekMeasurementCO* m_collection;
};
