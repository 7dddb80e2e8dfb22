#pragma once
// A scan along a straight line: start and end point and the direction of the surface.

#include "vekBaseInfo.h"
#include "vekCoordinate.h"
#include "vekVector.h"

class vekLineScanInfo : public vekBaseInfo
{
public:
    // All zero.
    vekLineScanInfo();
    ~vekLineScanInfo() override;

    vekCoordinate& GetStartPoint() { return m_startPoint; }
    const vekCoordinate& GetStartPoint() const { return m_startPoint; }
    vekCoordinate& GetEndPoint() { return m_endPoint; }
    const vekCoordinate& GetEndPoint() const { return m_endPoint; }
    vekVector& GetSurfaceDirection() { return m_surfaceDirection; }
    const vekVector& GetSurfaceDirection() const { return m_surfaceDirection; }

    // Unit vector from the start to the end point; zero when they coincide.
    vekVector GetScanDirection() const;
    // Scan direction x surface direction, normalised; zero when they are parallel or
    // either is zero.
    vekVector GetCutPlaneNormal() const;

private:
    vekCoordinate m_startPoint;
    vekCoordinate m_endPoint;
    vekVector m_surfaceDirection;
};
