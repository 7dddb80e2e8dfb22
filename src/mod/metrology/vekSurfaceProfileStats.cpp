/*
 * Holds the destructor and the zeroing of the tag counters.
 */
#include "vekSurfaceProfileStats.h"

vekSurfaceProfileStats::~vekSurfaceProfileStats() = default;

void vekSurfaceProfileStats::Clear()
{
    m_offSurface = 0;
    m_onSurface = 0;
    m_rotational = 0;
    m_translational = 0;
}
