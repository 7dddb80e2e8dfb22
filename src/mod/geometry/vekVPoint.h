#pragma once
// A point with a direction: a surface point with its normal, a probe position with its
// approach direction, a line (point and direction) or a plane (point and normal).
// The vector is not normalised by this class; the default has the zero vector and is
// therefore not valid.

#include "vekCoordinate.h"
#include "vekVector.h"

class vekVPoint
{
public:
    vekVPoint() = default;
    // That point with the vector (0, 0, 1).
    explicit vekVPoint(const vekCoordinate& point) : m_point(point), m_vector(0.0, 0.0, 1.0) {}
    // The point (0, 0, 0) with that vector.
    explicit vekVPoint(const vekVector& vector) : m_vector(vector) {}
    vekVPoint(const vekCoordinate& point, const vekVector& vector) : m_point(point), m_vector(vector) {}
    vekVPoint(const vekVPoint& other) = default;
    virtual ~vekVPoint() = default;
    vekVPoint& operator=(const vekVPoint& other) = default;

    // A new copy; the caller owns it.
    virtual vekVPoint* Clone() const;

    // Points within 1e-9 of each other and vectors equal component by component within 1e-9.
    bool operator==(const vekVPoint& other) const { return m_point == other.m_point && m_vector == other.m_vector; }
    bool operator!=(const vekVPoint& other) const { return !(*this == other); }
    // The vector is valid; the point plays no part.
    bool IsValid() const { return m_vector.IsValid(); }

    const vekCoordinate& GetPoint() const { return m_point; }
    const vekVector& GetVector() const { return m_vector; }
    vekCoordinate& GetPointRef() { return m_point; }
    vekVector& GetVectorRef() { return m_vector; }

    // Moves the point by d along the unit vector (a zero vector moves nothing).
    void Slide(double d) { m_point.MoveAlong(m_vector, d); }
    // p lies strictly behind the plane through the point perpendicular to the vector;
    // false when p coincides with the point.
    bool IsBehind(const vekCoordinate& p) const;

private:
    vekCoordinate m_point;
    vekVector m_vector;
};
