/*
 * Derives the scan direction and the cut-plane normal afresh on each call, so edits made through
 * the reference getters count at once.
 */
#include "vekLineScanInfo.h"

vekLineScanInfo::vekLineScanInfo() = default;

vekLineScanInfo::~vekLineScanInfo() = default;

vekVector vekLineScanInfo::GetScanDirection() const
{
    vekVector direction;
    if (!m_startPoint.GetVectorTo(m_endPoint, direction))
        direction.Set(0.0, 0.0, 0.0);
    return direction;
}

vekVector vekLineScanInfo::GetCutPlaneNormal() const
{
    vekVector normal;
    // A scan along +X with surface direction +Z gives (0, -1, 0).
    if (!GetScanDirection().CrossProduct(m_surfaceDirection, normal))
        normal.Set(0.0, 0.0, 0.0);
    return normal;
}
