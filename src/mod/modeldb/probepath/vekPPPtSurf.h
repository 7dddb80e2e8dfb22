#pragma once
// A surface point: position, normal and S vector. Validate: 1 when the normal or the S
// vector is not of unit length, 2 when they are not perpendicular, else 0.

#include "vekCoordinate.h"
#include "vekProbePathItem.h"
#include "vekVector.h"

class vekSPoint;

class vekPPPtSurf : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPPtSurf() = default;
    vekPPPtSurf(const vekPPPtSurf& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPPtSurf(*this); }
    int Validate() const override;

    const vekCoordinate& GetPoint() const { return m_point; }
    void SetPoint(const vekCoordinate& point) { m_point = point; }
    const vekVector& GetNormal() const { return m_normal; }
    void SetNormal(const vekVector& normal) { m_normal = normal; }
    const vekVector& GetSVector() const { return m_s; }
    void SetSVector(const vekVector& s) { m_s = s; }
    // The surface point from position, S and normal.
    void GetSPoint(vekSPoint& out) const;

    // Whether the vector's length lies within 1e-9 of 1.
    static bool IsUnit(const vekVector& v);
    // Whether the two vectors are at 90 degrees within 1e-9 (a zero vector is not).
    static bool ArePerpendicular(const vekVector& a, const vekVector& b);

private:
    vekCoordinate m_point;
    vekVector m_normal;
    vekVector m_s;
};
