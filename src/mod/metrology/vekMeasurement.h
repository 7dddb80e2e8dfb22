#pragma once
// One measurement: its nominal points, its measured points and its measured data at the
// nominals, with a tag. The measurement owns the three collections.

#include "vekDataTag.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPointCO.h"
#include "vekVPointCO.h"

class vekMeasurement
{
public:
    // Empty collections, tag "-1".
    vekMeasurement();
    explicit vekMeasurement(const char* tag);
    vekMeasurement(const vekMeasurement&) = delete;
    vekMeasurement& operator=(const vekMeasurement&) = delete;
    virtual ~vekMeasurement();

    vekVPointCO& GetNominals() { return m_nominals; }
    const vekVPointCO& GetNominals() const { return m_nominals; }
    vekMeasuredPointCO& GetMeasured() { return m_measured; }
    const vekMeasuredPointCO& GetMeasured() const { return m_measured; }
    vekMeasuredDataCO& GetAtNominal() { return m_atNominal; }
    const vekMeasuredDataCO& GetAtNominal() const { return m_atNominal; }
    vekDataTag& GetTag() { return m_tag; }
    const vekDataTag& GetTag() const { return m_tag; }

    // Empties the three collections (the measured data's errors too).
    void Clear();
    // The three collections equal; the tag is not compared.
    bool IsEqual(const vekMeasurement& other) const;
    bool IsNotEqual(const vekMeasurement& other) const { return !IsEqual(other); }

private:
    vekVPointCO m_nominals;
    vekMeasuredPointCO m_measured;
    vekMeasuredDataCO m_atNominal;
    vekDataTag m_tag;
};
