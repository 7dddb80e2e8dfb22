#pragma once
// A point with a right-handed frame of unit vectors: tangent, binormal and normal, as a
// point moving along a curve sees it.

#include "vekCoordinate.h"
#include "vekVector.h"

class vekPointFrame
{
public:
    // The origin with tangent X, binormal Y and normal Z.
    vekPointFrame();
    // When both vectors are unit vectors and perpendicular: the point with them and the
    // binormal normal x tangent. Otherwise the whole frame, point included, is the default.
    vekPointFrame(const vekCoordinate& point, const vekVector& tangent, const vekVector& normal);
    vekPointFrame(const vekPointFrame& other) = default;
    vekPointFrame& operator=(const vekPointFrame& other) = default;

    const vekCoordinate& GetPoint() const { return m_point; }
    const vekVector& GetTangent() const { return m_tangent; }
    const vekVector& GetBinormal() const { return m_binormal; }
    const vekVector& GetNormal() const { return m_normal; }

private:
    vekCoordinate m_point;
    vekVector m_tangent;
    vekVector m_binormal;
    vekVector m_normal;
};
