#pragma once
// The persistent circular feature: a circle or part of one, given by a centre, an axis, a
// reference direction in the circle's plane (angle 0), a radius, start and end angles and
// a surface angle that says on which side of the surface the material lies. It also makes
// the point lists with which circles, arcs, helices and cone surfaces are measured: each
// point carries the unit surface normal, which points into the hole on internal surfaces.
//
// Angles are radians. The point at angle a is centre + unit(direction) r cos a +
// unit(axis x direction) r sin a, so angles grow counter-clockwise seen from the axis tip.
// Material side: 0 internal (a bore), 1 external (a boss), 2 not specified; it agrees with
// the surface angle after either is set. Every setter but SetSurfaceAngle empties the point
// list, so a list never describes stale geometry.
//
// Equal start and end angles: the arc is a full circle (IsFullCircle, the circle flag of
// the constructors and the generators all say so), as for vekArcNew. Only the free function
// AnglesCoincide keeps its narrower meaning (a full turn apart, never equal).

#include "vekClassBase.h"
#include "vekCoordinate.h"
#include "vekFeature.h"
#include "vekVPointCO.h"
#include "vekVector.h"

#include <cstdint>

class vekAngle;
class vekCoordinateSystem;
class vekVPoint;

// Persistent as "vekArc" with the members Circle, MaterialSide, Reverse, Center, Axis,
// Direction, Radius, StartAngle, EndAngle and SurfaceAngle (the point list is not saved).
class vekArc : public vekClassBase, public vekFeature
{
public:
    // A full circle of radius 20 about (0, 0, 1) at the origin, internal.
    vekArc();
    // The direction is derived from the axis as SetAxis does; reverse false; the circle flag
    // says whether the angles describe a full turn.
    vekArc(const vekVPoint& centreAndAxis, const vekAngle& start, const vekAngle& end, const vekAngle& surface,
           double radius);
    // As above with the direction (kept as given) and the reverse flag.
    vekArc(const vekVPoint& centreAndAxis, const vekAngle& start, const vekAngle& end, const vekAngle& surface,
           double radius, const vekVector& direction, bool reverse);
    // Copy: see Copy.
    vekArc(const vekArc& other);
    vekArc& operator=(const vekArc& other);
    ~vekArc() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
    // The arc's own member table, for derived classes that save the arc as a base part.
    static const vekMemberTableEntry* GetArcMemberTable();

    // Multiplies the centre's coordinates and the radius; empties the point list.
    virtual void Scale(double factor);

    bool GetCircle() const { return m_circle; }
    void SetCircle(bool circle);
    int GetMaterialSide() const { return m_materialSide; }
    // Stores the side; the surface angle becomes pi (0), 0 (1) or pi/2 (any other value).
    void SetMaterialSide(int side);
    bool IsNotExternal() const { return m_materialSide != 1; }
    double GetSurfaceAngle() const { return m_surfaceAngle; }
    // Stores the angle wrapped into [0, 2pi) and derives the material side: 0 strictly
    // between pi/2 and 3pi/2, 2 at exactly pi/2 or 3pi/2, 1 otherwise. Keeps the list.
    void SetSurfaceAngle(double angle);
    bool GetReverse() const { return m_reverse; }
    // Describes the arc in the opposite sense (mode 1), with the angles exchanged (mode 2),
    // or with the angles of mode 1 shifted by whole turns (mode 3); nothing when the flag
    // is unchanged. Any other mode keeps the angles and only stores the flag.
    void SetReverse(bool reverse, int mode);
    const vekCoordinate& GetCenter() const { return m_center; }
    void SetCenter(const vekCoordinate& centre);
    const vekVector& GetAxis() const { return m_axis; }
    // Stores the axis and re-derives the direction: (1, 0, 0) made orthogonal to the axis,
    // or (0, 1, 0) when the axis lies within 5 degrees of the X axis.
    void SetAxis(const vekVector& axis);
    const vekVector& GetDirection() const { return m_direction; }
    // Stored as given.
    void SetDirection(const vekVector& direction);
    // The direction can place points: valid and not parallel to the axis.
    bool HasDirection() const;
    double GetRadius() const { return m_radius; }
    void SetRadius(double radius);
    double GetStartAngle() const { return m_startAngle; }
    double GetEndAngle() const { return m_endAngle; }
    // Stored unchanged.
    void SetAngles(double start, double end);
    // The angles are equal or a full turn apart (within 1e-9).
    bool IsFullCircle() const;

    // The circle point at the start or end angle.
    void StartPoint(vekCoordinate& point) const;
    void EndPoint(vekCoordinate& point) const;
    // The circle point at an angle.
    void PointAt(double angle, vekCoordinate& point) const;
    // out = the foot of the point on the axis line with the unit vector from it to the point.
    void RadialFrom(const vekCoordinate& point, vekVPoint& out) const;
    // Into the system from its parent frame (into true) or back out of it; empties the list.
    void Transform(const vekCoordinateSystem& system, bool into);

    // Centre, axis, direction, radius, angles, circle and reverse flags, then the source's
    // material side: the copy has the surface angle of that side and an empty point list.
    void Copy(const vekArc& source);
    // Centres, axes, directions, radius and angles within 1e-9, equal reverse flags and
    // material sides; the circle flag and the surface angle are not compared.
    bool Equals(const vekArc& other) const;

    vekVPointCO& GetPointList() { return m_points; }
    const vekVPointCO& GetPointList() const { return m_points; }
    // Empties the list, then copies the points.
    void SetPointList(const vekVPointCO& points);
    // Appends count points over the arc from the start angle (count -1: 80 per pi of span);
    // at least 3. Answers the list.
    vekVPointCO& GeneratePoints(int count);
    // A count from the arc length over the step (halves rounded up), then GeneratePoints.
    // A step that is not positive, or a count beyond the int range (reported as a
    // conversion error), generates nothing.
    vekVPointCO& GeneratePointsByStep(double step);
    // The step whose chord leaves the arc by at most the deviation (limited to the radius).
    vekVPointCO& GeneratePointsByDeviation(double deviation);
    // When the list is empty: count points strictly inside the arc (-1: one).
    vekVPointCO& GetInteriorPoints(int count);
    // GeneratePoints (-1), then a copy of the list's first point.
    vekVPoint FirstPoint();

    // Helix from height h1 and radius r1 down to h0 and r0 (count points, the angle running
    // over the span times turns for a full circle); only into an empty list. A count of 1
    // gives the one point at h1; a count below 1 gives none. The vectors are the surface
    // normals of the cone through both circles.
    void GenerateHelixPoints(const vekCoordinate& centre, double h0, double r0, double h1, double r1,
                             const vekVector& axis, const vekVector& direction, bool circle, int materialSide,
                             double start, double end, double turns, int count, bool reverseOrder, bool negate);
    // Lines from the top circle (ht, rt) to the bottom circle (hb, rb) at lines angles over
    // the span, points per line each, walked in a zigzag; only into an empty list. One line
    // lies at the start angle; one point per line is the line's first end.
    void GenerateConeGrid(const vekCoordinate& centre, double hb, double rb, double ht, double rt,
                          const vekVector& axis, const vekVector& direction, bool circle, int materialSide,
                          double start, double end, int lines, int pointsPerLine);

protected:
    // Empties the point list.
    void ClearPoints() { m_points.Reset(); }

private:
    bool m_circle = true;
    int32_t m_materialSide = 0;
    bool m_reverse = false;
    vekCoordinate m_center;
    vekVector m_axis;
    vekVector m_direction;
    double m_radius = 20.0;
    double m_startAngle = 0.0;
    double m_endAngle;
    double m_surfaceAngle = 0.0;
    vekVPointCO m_points;

    static const vekMemberTableEntry s_memberTable[];
};

// The arc angle functions shared by the arcs, the cone and the point generators.

// AngleFromTo (a, b, a < b): |b - a| for different angles, 2pi for equal ones; a result
// within 1e-9 of 0 becomes 2pi (-2pi when b < 0).
double AngularSpan(double a, double b);
// mode 1 (radians): the angles lie a full turn apart (within 1e-9); equal angles do not.
// Any other mode (degrees): tolerance > |360 - |a - b||.
bool AnglesCoincide(double a, double b, int mode, double tolerance);
// The angles are equal or a full turn apart, within 1e-9: the arcs' full circle.
bool IsFullTurn(double start, double end);
// Limited to [-2pi, 2pi].
double ClampAngle(double a);
// pi/2 <= angle <= 3pi/2 (radians, inclusive).
bool IsInternalAngle(const vekAngle& angle);
// The direction an arc derives from its axis: (1, 0, 0), or (0, 1, 0) within 5 degrees of
// the X axis, made orthogonal to the axis. (1, 0, 0) for an axis of no length.
vekVector DirectionFromAxis(const vekVector& axis);

// Appends n points on the circle (centre, radius, axis, direction) from the start angle in
// increasing angle: step span / (n + 1) in interior mode (the points strictly inside), span / n
// for a full circle, else span / (n - 1). Vectors are radial, reversed for material side 0.
void CircleGenerator(vekVPointCO& list, const vekCoordinate& centre, double radius, const vekVector& axis,
                     const vekVector& direction, bool full, int materialSide, double start, double end, int n,
                     bool interior);
