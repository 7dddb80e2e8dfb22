/*
 * Stores received scan sections in a profile.
 */
#include "vekSurfaceProfileHandler.h"

vekSurfaceProfileHandler::vekSurfaceProfileHandler() = default;

vekSurfaceProfileHandler::~vekSurfaceProfileHandler() = default;

void vekSurfaceProfileHandler::AddScanMove(const vekSurfaceProfileSection& section)
{
    m_profile.Add(section);
}

const vekSurfaceProfileSection* vekSurfaceProfileHandler::GetLastSection() const
{
    // An empty profile asks for index -1, which GetAt answers with null.
    return m_profile.GetAt(m_profile.GetCount() - 1);
}
