/*
 * Copies and compares open-port records; assignment runs through Assign, so the base part and both
 * port fields move together.
 */
#include "vekOpenPortInfo.h"

vekOpenPortInfo::vekOpenPortInfo() = default;

vekOpenPortInfo::vekOpenPortInfo(const vekOpenPortInfo& other) : vekBaseInfo(other)
{
    // A field added to the class has to be copied here as well as in Assign.
    m_portNumber = other.m_portNumber;
    m_portName = other.m_portName;
}

vekOpenPortInfo& vekOpenPortInfo::operator=(const vekOpenPortInfo& other)
{
    Assign(other);
    return *this;
}

vekOpenPortInfo::~vekOpenPortInfo() = default;

void vekOpenPortInfo::Assign(const vekOpenPortInfo& other)
{
    vekBaseInfo::Assign(other);
    m_portNumber = other.m_portNumber;
    m_portName = other.m_portName;
}

bool vekOpenPortInfo::operator==(const vekOpenPortInfo& other) const
{
    return m_portNumber == other.m_portNumber && m_portName == other.m_portName;
}
