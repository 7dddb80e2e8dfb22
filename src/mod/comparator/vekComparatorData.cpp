/*
 * Empties the three data sets in place, so references to them stay valid.
 */
#include "vekComparatorData.h"

vekComparatorData::vekComparatorData() = default;

vekComparatorData::~vekComparatorData() = default;

void vekComparatorData::Clear()
{
    m_master.Clear();
    m_component.Clear();
    m_calibrate.Clear();
}
