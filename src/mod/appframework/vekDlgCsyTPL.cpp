/*
 * Ties a name description to a coordinate system by plain pointer, so that a copy refers to the
 * same system.
 */
#include "vekDlgCsyTPL.h"

#include "vekCoordinateSystem.h"

vekDlgCsyTPL::vekDlgCsyTPL(vekCoordinateSystem* system, int mode)
    : m_system(system)
{
    SetMode(mode);
    if (m_system != nullptr)
        SetName(m_system->GetName());
}

vekDlgCsyTPL::~vekDlgCsyTPL() = default;

void vekDlgCsyTPL::Assign(const vekDlgCsyTPL& other)
{
    vekDlgNameTPL::Assign(other);
    m_system = other.m_system;
}
