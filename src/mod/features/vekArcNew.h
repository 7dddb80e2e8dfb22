#pragma once
// A lightweight arc for calculations: the geometry of vekArc, but the axis is kept a unit
// vector, the direction orthogonal to it, and the angles wrapped into [0, 2pi]. It answers
// the point and the local frame at any parameter along the arc. Not persistent.
//
// Equal start and end angles make a full circle, as for vekArc (see vekArc.h).
// Surface type from the surface angle a: 0 internal (pi/2 < a < 3pi/2), 2 not specified
// (a exactly pi/2 or 3pi/2), 1 external otherwise.

#include "vekCoordinate.h"
#include "vekFeature.h"
#include "vekVPointCO.h"
#include "vekVector.h"

class vekArc;
class vekPointFrame;

class vekArcNew : public vekFeature
{
public:
    // A full circle of radius 20 about (0, 0, 1) at the origin, internal.
    vekArcNew();
    // Everything but the point list, which starts empty.
    vekArcNew(const vekArcNew& other);
    // Centre, axis, direction, surface angle, reverse flag, radius and angles.
    vekArcNew& operator=(const vekArcNew& other);
    ~vekArcNew() override;

    // Stored wrapped into [0, 2pi].
    virtual void SetSurfaceAngle(double angle);
    // The same arc seen from the other side: axis reversed, angles a become 2pi - a, the
    // reverse flag toggled.
    virtual void Reverse();
    // Exchanges start and end; nothing for a full circle.
    virtual void SwapAngles();

    bool GetReverse() const { return m_reverse; }
    // Nothing when unchanged; otherwise stores the flag and swaps the angles.
    void SetReverse(bool reverse);
    const vekCoordinate& GetCenter() const { return m_center; }
    void SetCenter(const vekCoordinate& centre) { m_center = centre; }
    const vekVector& GetAxis() const { return m_axis; }
    // Normalised ((0, 0, 1) for a vector of no length); the direction is made orthogonal.
    void SetAxis(const vekVector& axis);
    const vekVector& GetDirection() const { return m_direction; }
    // Made orthogonal to the axis: (1, 0, 0), then (0, 1, 0), stand in for a direction
    // parallel to it.
    void SetDirection(const vekVector& direction);
    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    double GetDiameter() const { return 2.0 * m_radius; }
    void SetDiameter(double diameter) { m_radius = diameter / 2.0; }
    double GetStartAngle() const { return m_startAngle; }
    double GetEndAngle() const { return m_endAngle; }
    // Both stored wrapped into [0, 2pi].
    void SetAngles(double start, double end);
    double GetSurfaceAngle() const { return m_surfaceAngle; }
    int GetSurfaceType() const;
    // Surface angle pi (0), 0 (1) or pi/2 (any other type), through SetSurfaceAngle.
    void SetSurfaceType(int type);
    bool IsNotExternal() const { return GetSurfaceType() != 1; }

    // Equal angles or a full turn apart (within 1e-9).
    bool IsFullCircle() const;
    // 2pi for a full circle, else the angle from start to end in the arc's sense.
    double GetSweep() const;
    // The angle at t in [0, 1] along the arc (t limited to it): the start at 0, the end at 1.
    double AngleAt(double t) const;
    // The point at t with the tangent in the arc's sense and the surface normal.
    void FrameAt(double t, vekPointFrame& frame) const;

    // Centres, axes, directions, surface angle, radius and angles within 1e-9, equal
    // reverse flags.
    bool Equals(const vekArcNew& other) const;
    // Centre, axis, radius and surface angle of the arc (not its direction, angles or
    // reverse flag).
    void CopyFrom(const vekArc& arc);
    // Sets the arc's centre, axis (re-deriving its direction), radius and surface angle.
    void CopyTo(vekArc& arc) const;

    vekVPointCO& GetPointList() { return m_points; }

private:
    friend class vekSphereNew;

    bool m_reverse = false;
    vekCoordinate m_center;
    vekVector m_axis;
    vekVector m_direction;
    double m_radius = 20.0;
    double m_startAngle = 0.0;
    double m_endAngle;
    double m_surfaceAngle;
    vekVPointCO m_points;

    void MakeDirectionOrthogonal();
};

// a wrapped into [0, 2pi]: exactly 2pi stays 2pi. Values that are not finite are kept.
double WrapAngle(double a);
