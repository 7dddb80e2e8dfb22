/*
 * Copies and compares profile sections, joining the vekMove part with the band values added here.
 */
#include "vekSurfaceProfileSection.h"

vekSurfaceProfileSection::vekSurfaceProfileSection() = default;

vekSurfaceProfileSection::vekSurfaceProfileSection(const vekMove& move, double width, double height)
    : vekMove(move), m_width(width), m_height(height)
{
}

vekSurfaceProfileSection::vekSurfaceProfileSection(const vekSurfaceProfileSection& other) = default;

vekSurfaceProfileSection& vekSurfaceProfileSection::operator=(const vekSurfaceProfileSection& other)
{
    if (&other == this)
        return *this;
    // A hand-written assignment does not copy the base by itself; a new field must be added below
    // and in operator== as well.
    vekMove::operator=(other);
    m_width = other.m_width;
    m_height = other.m_height;
    m_pointPitch = other.m_pointPitch;
    m_weaveLength = other.m_weaveLength;
    m_tag = other.m_tag;
    return *this;
}

vekSurfaceProfileSection::~vekSurfaceProfileSection() = default;

bool vekSurfaceProfileSection::operator==(const vekSurfaceProfileSection& other) const
{
    // Doubles are compared without tolerance, so 0.1 + 0.2 and 0.3 count as different widths.
    return vekMove::operator==(other) && m_width == other.m_width && m_height == other.m_height &&
           m_pointPitch == other.m_pointPitch && m_weaveLength == other.m_weaveLength && m_tag == other.m_tag &&
           GetMoveSpeed() == other.GetMoveSpeed() && GetMoveAccel() == other.GetMoveAccel();
}
