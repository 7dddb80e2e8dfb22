/*
 * Constructs the geometry record; the two-argument form leaves the offset at its default.
 */
#include "vekHeadGeometry.h"

vekHeadGeometry::vekHeadGeometry() : m_limits(true)
{
}

vekHeadGeometry::vekHeadGeometry(const vekHeadAngleInfo& limits, double length) : m_probeLength(length), m_limits(limits)
{
}

vekHeadGeometry::~vekHeadGeometry() = default;
