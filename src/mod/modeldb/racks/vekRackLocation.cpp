#include "vekRackLocation.h"

vekRackLocation::vekRackLocation(const vekString& name, int32_t slot)
    : m_name(name), m_slot(slot), m_portType("Unknown"), m_insertType("None"), m_auxText("None")
{
}

vekRackLocation::vekRackLocation(const vekRackLocation& other) = default;

vekRackLocation::~vekRackLocation() = default;

vekString vekRackLocation::GetDescription() const
{
    vekString text;
    text.Format("%s, Slot: %d", m_name.GetString(), static_cast<int>(m_slot));
    return text;
}

vekCoordinate& vekRackLocation::GetTotalOffset(vekCoordinate& out) const
{
    out.Set(m_portDelta.GetX() + m_portPosition.GetX() + m_portOffset.GetX(),
            m_portDelta.GetY() + m_portPosition.GetY() + m_portOffset.GetY(),
            m_portDelta.GetZ() + m_portPosition.GetZ() + m_portOffset.GetZ());
    return out;
}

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
