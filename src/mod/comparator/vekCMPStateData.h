#pragma once
// One set of the comparator's measurements (master, measure or calibration data), in the
// order the measuring commands completed.

#include "vekMeasurementCO.h"

class vekCMPStateData
{
public:
    vekCMPStateData();
    vekCMPStateData(const vekCMPStateData&) = delete;
    vekCMPStateData& operator=(const vekCMPStateData&) = delete;

    // Empties the set, deleting the measurements.
    virtual void Clear();
    virtual ~vekCMPStateData();

    // Empties this set and appends a deep copy of each of the other's measurements
    // (measured data, measured points and nominals; not their tags).
    void CopyFrom(const vekCMPStateData& other);
    vekMeasurementCO& GetMeasurements() { return m_measurements; }
    const vekMeasurementCO& GetMeasurements() const { return m_measurements; }

private:
    vekMeasurementCO m_measurements;
};
