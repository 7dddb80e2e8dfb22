/*
 * Registers the class under its name with a factory and lists its two strings in a member table
 * under their stored names. A default-constructed item draws a new identifier, while a copied or
 * assigned one carries the source's.
 */
#include "vekEquipment.h"

#include "vekClassInfo.h"
#include "vekGUID.h"
#include "vekMemberTableEntry.h"

const vekClassInfo vekEquipment::s_classInfo("vekEquipment", &vekEquipment::CreateDefault);

const vekMemberTableEntry vekEquipment::s_memberTable[] = {
    vekMemberString<&vekEquipment::m_serialNumber>("SerialNumber"),
    vekMemberString<&vekEquipment::m_guid>("GUID"),
    vekMemberEnd(),
};

vekClassBase* vekEquipment::CreateDefault()
{
    return new vekEquipment();
}

// CreateDefault passes here too, so an object made through the class record also starts with its
// own identifier.
vekEquipment::vekEquipment()
    : m_guid(vekGUID())
{
}

vekEquipment& vekEquipment::operator=(const vekEquipment& other)
{
    m_serialNumber = other.m_serialNumber;
    m_guid = other.m_guid;
    return *this;
}

vekEquipment::~vekEquipment() = default;

const vekMemberTableEntry* vekEquipment::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekEquipment::GetClassInfo() const
{
    return &s_classInfo;
}
