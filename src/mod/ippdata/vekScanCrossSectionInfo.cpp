/*
 * Starts a cross-section request with a zero plane vector.
 */
#include "vekScanCrossSectionInfo.h"

vekScanCrossSectionInfo::vekScanCrossSectionInfo() : m_planeIJK(0.0, 0.0, 0.0)
{
}

vekScanCrossSectionInfo::~vekScanCrossSectionInfo() = default;
