#pragma once
// The base of the coordinate-system items: origin, X axis and Y axis. Validate: 1 when an
// axis is not of unit length, 2 when they are not perpendicular, else 0.

#include "vekCoordinate.h"
#include "vekProbePathItem.h"
#include "vekVector.h"

class vekCoordinateSystem;

class vekPPCoordSys : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPCoordSys() = default;
    vekPPCoordSys(const vekPPCoordSys& other) = default;

    int Validate() const override;

    const vekCoordinate& GetOrigin() const { return m_origin; }
    const vekVector& GetXAxis() const { return m_xAxis; }
    const vekVector& GetYAxis() const { return m_yAxis; }
    // Stores the origin and the axes, each axis normalised when it is not of unit length
    // (a zero axis stays zero).
    void Set(const vekCoordinate& origin, const vekVector& xAxis, const vekVector& yAxis);
    // The system named after the item, from origin, X, Y and Z = X x Y.
    void ToCoordinateSystem(vekCoordinateSystem& out) const;

private:
    vekCoordinate m_origin;
    vekVector m_xAxis{1.0, 0.0, 0.0};
    vekVector m_yAxis{0.0, 1.0, 0.0};
};
