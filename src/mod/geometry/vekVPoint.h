#pragma once
// A point with a direction: a surface point with its normal, a probe position with its
// approach direction, a line (point and direction) or a plane (point and normal).
// The vector is not normalised by this class; the default has the zero vector and is
// therefore not valid.

#include "vekClassBase.h"
#include "vekCoordinate.h"
#include "vekRefCountedBase.h"
#include "vekVector.h"

// Persistent as "vekVPoint" with the embedded objects Point and Vector. The reference count
// lets vekSmartPTR holders share it; copies start without references.
class vekVPoint : public vekClassBase, public vekRefCountedBase
{
public:
    vekVPoint() = default;
    // That point with the vector (0, 0, 1).
    explicit vekVPoint(const vekCoordinate& point) : m_point(point), m_vector(0.0, 0.0, 1.0) {}
    // The point (0, 0, 0) with that vector.
    explicit vekVPoint(const vekVector& vector) : m_vector(vector) {}
    vekVPoint(const vekCoordinate& point, const vekVector& vector) : m_point(point), m_vector(vector) {}
    vekVPoint(const vekVPoint& other)
        : vekClassBase(other), vekRefCountedBase(), m_point(other.m_point), m_vector(other.m_vector)
    {
    }
    ~vekVPoint() override = default;
    // Copies the point and the vector; the reference count stays with the object.
    vekVPoint& operator=(const vekVPoint& other)
    {
        m_point = other.m_point;
        m_vector = other.m_vector;
        return *this;
    }

    // A new copy; the caller owns it.
    vekVPoint* Clone() const override;
    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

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

    static const vekMemberTableEntry s_memberTable[];
};
