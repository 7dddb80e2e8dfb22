/*
 * Translates the status into a plain number for callers and compares two records by type, status,
 * pin number and the part held in vekBaseInfo.
 */
#include "vekMachineIOInfo.h"

vekMachineIOInfo::~vekMachineIOInfo() = default;

int vekMachineIOInfo::GetValue() const
{
    if (m_status == STATUS_HIGH)
        return 1;
    if (m_status == STATUS_LOW)
        return 0;
    return NO_VALUE;
}

bool vekMachineIOInfo::IsEqual(const vekMachineIOInfo& other) const
{
    return vekBaseInfo::operator==(other) && m_type == other.m_type && m_status == other.m_status &&
           m_pinNo == other.m_pinNo;
}
