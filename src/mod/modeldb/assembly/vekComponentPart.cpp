/*
 * Holds one component record as a plain value and writes it to a session. Both copying paths go
 * through Assign, and saving is split between the member table and a hand-written loop for the
 * connections.
 */
#include "vekComponentPart.h"

#include "vekClassInfo.h"
#include "vekDataSaver.h"
#include "vekMemberTableEntry.h"
#include "vekSessionSaver.h"

namespace
{
const int CONNECTION_CAPACITY = 32;
}

VEK_IMPLEMENT_CLASS_INFO(vekComponentPart)
VEK_IMPLEMENT_MEMBER_TABLE(vekComponentPart)

const vekMemberTableEntry vekComponentPart::s_memberTable[] = {
    vekMemberString<&vekComponentPart::m_type>("Type"),
    vekMemberString<&vekComponentPart::m_part>("Part"),
    vekMemberDouble<&vekComponentPart::m_azimuth>("Azimuth"),
    vekMemberEnd(),
};

vekComponentPart::vekComponentPart() : m_connections(CONNECTION_CAPACITY)
{
}

vekComponentPart::vekComponentPart(const vekComponentPart& other)
    : vekClassBase(other), m_connections(CONNECTION_CAPACITY)
{
    Assign(other);
}

vekComponentPart::vekComponentPart(int number, const vekString& type, const vekString& part,
                                   const vekIntArray& connections, double azimuth)
    : m_number(number), m_type(type), m_part(part), m_connections(CONNECTION_CAPACITY), m_azimuth(azimuth)
{
    m_connections.Assign(connections);
}

vekComponentPart& vekComponentPart::operator=(const vekComponentPart& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

vekComponentPart::~vekComponentPart() = default;

// The copy constructor and operator= both rely on this list, so a field added to the class has to
// be added here or copies will lose it.
void vekComponentPart::Assign(const vekComponentPart& other)
{
    m_number = other.m_number;
    m_type = other.m_type;
    m_part = other.m_part;
    m_azimuth = other.m_azimuth;
    m_connections.Assign(other.m_connections);
    m_partId = other.m_partId;
}

void vekComponentPart::Save(vekSessionSaver& saver) const
{
    // The connections are not in the member table, so they are written separately below. Without a
    // writer, that second part is skipped.
    saver.SaveMembers(this);
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    // The index is the connector number, so free connectors are written too. Connections {4, -1,
    // 7} give number 0 with 4, number 1 with -1 and number 2 with 7.
    for (int i = 0; i < m_connections.GetCount(); ++i)
    {
        writer->BeginSection("Connection");
        writer->SetAttribute("number", vekString(i));
        writer->SetAttribute("part_connected", vekString(static_cast<int>(*m_connections.GetAt(i))));
        writer->EndSection();
    }
}
