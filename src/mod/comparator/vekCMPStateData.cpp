/*
 * Empties or deep-copies one set of measurements by passing the work to its collection.
 */
#include "vekCMPStateData.h"

vekCMPStateData::vekCMPStateData() = default;

vekCMPStateData::~vekCMPStateData() = default;

void vekCMPStateData::Clear()
{
    m_measurements.Reset();
}

void vekCMPStateData::CopyFrom(const vekCMPStateData& other)
{
    m_measurements.SetFrom(other.m_measurements);
}
