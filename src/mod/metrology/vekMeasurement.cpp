/*
 * Empties and compares the three collections of a measurement together; the tag takes no part, so
 * it survives Clear.
 */
#include "vekMeasurement.h"

vekMeasurement::vekMeasurement() = default;

vekMeasurement::vekMeasurement(const char* tag) : m_tag(tag)
{
}

vekMeasurement::~vekMeasurement() = default;

void vekMeasurement::Clear()
{
    m_atNominal.Reset();
    m_measured.Reset();
    m_nominals.Reset();
}

bool vekMeasurement::IsEqual(const vekMeasurement& other) const
{
    return m_nominals == other.m_nominals && m_measured.IsEqual(other.m_measured) &&
           m_atNominal.IsEqual(other.m_atNominal);
}
