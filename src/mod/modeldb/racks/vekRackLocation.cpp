/*
 * Holds the data of one rack port and combines three offsets into the place of the port. Position
 * and offset are inputs, and the delta is the part that SetTotalOffset solves for, so it undoes
 * GetTotalOffset. Component handling is passed to an assembly list that each location owns from
 * construction on, which lets the other methods use it without a null check.
 */
#include "vekRackLocation.h"

#include "vekAssemblyList.h"
#include "vekStringArray.h"

namespace
{
// The other list's entries stacked again in this one.
void CopyEntries(vekAssemblyList& target, const vekAssemblyList& source)
{
    // Without this check, clearing the target would also empty the source.
    if (&target == &source)
        return;
    target.ClearComponents();
    for (int i = 0; i < source.GetComponentCount(); ++i)
        target.AddComponent(source.GetComponentName(i), true);
}
} // namespace

vekRackLocation::vekRackLocation(const vekString& name, int32_t slot, vekAssemblyMGR* manager)
    : m_name(name), m_slot(slot), m_portType("Unknown"), m_insertType("None"), m_auxText("None"),
      m_components(std::make_unique<vekAssemblyList>(vekString("Component List"), manager, false))
{
}

// The list is built with the other's label, manager and head setting first, because Assign
// transfers only the entries.
vekRackLocation::vekRackLocation(const vekRackLocation& other)
    : m_slot(other.m_slot),
      m_components(std::make_unique<vekAssemblyList>(other.m_components->GetLabel(), other.m_components->GetManager(),
                                                     other.m_components->IsAttachedToHead()))
{
    Assign(other);
}

vekRackLocation& vekRackLocation::operator=(const vekRackLocation& other)
{
    Assign(other);
    return *this;
}

void vekRackLocation::Assign(const vekRackLocation& other)
{
    if (this == &other)
        return;
    m_name = other.m_name;
    m_slot = other.m_slot;
    m_portType = other.m_portType;
    m_partInRack = other.m_partInRack;
    // The entries are stacked again by name through this location's own manager, which Assign does
    // not replace.
    CopyEntries(*m_components, *other.m_components);
    m_insertType = other.m_insertType;
    m_auxText = other.m_auxText;
    m_portOffset = other.m_portOffset;
    m_portPosition = other.m_portPosition;
    m_portDelta = other.m_portDelta;
    m_attachDwell = other.m_attachDwell;
    m_detachDwell = other.m_detachDwell;
    m_auxFile = other.m_auxFile;
    m_auxPoint = other.m_auxPoint;
}

vekRackLocation::~vekRackLocation() = default;

vekString vekRackLocation::GetDescription() const
{
    vekString text;
    text.Format("%s, Slot: %d", m_name.GetString(), static_cast<int>(m_slot));
    return text;
}

// With X values of 1 for the delta, 30 for the position and 2 for the offset, the total X is 33.
vekCoordinate& vekRackLocation::GetTotalOffset(vekCoordinate& out) const
{
    out.Set(m_portDelta.GetX() + m_portPosition.GetX() + m_portOffset.GetX(),
            m_portDelta.GetY() + m_portPosition.GetY() + m_portOffset.GetY(),
            m_portDelta.GetZ() + m_portPosition.GetZ() + m_portOffset.GetZ());
    return out;
}

// For a wanted total X of 40 with position 30 and offset 2, the delta becomes 8.
void vekRackLocation::SetTotalOffset(const vekCoordinate& total)
{
    m_portDelta.Set(total.GetX() - m_portPosition.GetX() - m_portOffset.GetX(),
                    total.GetY() - m_portPosition.GetY() - m_portOffset.GetY(),
                    total.GetZ() - m_portPosition.GetZ() - m_portOffset.GetZ());
}

bool vekRackLocation::GetDefaultDwells(double& attach, double& detach)
{
    attach = 5.0;
    detach = 5.0;
    return true;
}

void vekRackLocation::SetComponents(const vekStringArray& names)
{
    m_components->ClearComponents();
    for (int i = 0; i < names.GetCount(); ++i)
        m_components->AddComponent(*names[i], true);
}

// The order matters: the list needs its configuration and section before it can read the names,
// and the names before it can make entries from them.
void vekRackLocation::LoadComponents(vekConfig* config, const vekString& section)
{
    m_components->ClearComponents();
    m_components->SetConfig(config, section);
    m_components->ReadFromConfig();
    m_components->AddComponentsFromNames();
}

// No section is passed, so the list writes to the one it was last given, as LoadComponents does.
void vekRackLocation::SaveComponents()
{
    m_components->WriteToConfig();
}

bool vekRackLocation::IsEmpty() const
{
    return m_components->GetComponentCount() == 0;
}
