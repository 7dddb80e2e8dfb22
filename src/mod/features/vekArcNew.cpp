/*
 * Evaluates a circular arc at a parameter t: GetSweep gives the angle covered, AngleAt turns t
 * into an angle, and FrameAt turns that angle into a point, a tangent and a surface normal. The
 * setters keep the state this relies on: an axis of unit length, a direction orthogonal to it and
 * angles wrapped by WrapAngle. CopyFrom and CopyTo exchange part of the geometry with vekArc.
 */
#include "vekArcNew.h"

#include "vekArc.h"
#include "vekGeometryConstants.h"
#include "vekMaths.h"
#include "vekPointFrame.h"

#include <cmath>

vekArcNew::vekArcNew()
    : m_axis(0.0, 0.0, 1.0), m_direction(1.0, 0.0, 0.0), m_endAngle(vekTWO_PI), m_surfaceAngle(vekPI)
{
}

vekArcNew::vekArcNew(const vekArcNew& other)
    : vekFeature(other)
    , m_reverse(other.m_reverse)
    , m_center(other.m_center)
    , m_axis(other.m_axis)
    , m_direction(other.m_direction)
    , m_radius(other.m_radius)
    , m_startAngle(other.m_startAngle)
    , m_endAngle(other.m_endAngle)
    , m_surfaceAngle(other.m_surfaceAngle)
{
}

// The target keeps its own point list.
vekArcNew& vekArcNew::operator=(const vekArcNew& other)
{
    m_center = other.m_center;
    m_axis = other.m_axis;
    m_direction = other.m_direction;
    m_surfaceAngle = other.m_surfaceAngle;
    m_reverse = other.m_reverse;
    m_radius = other.m_radius;
    m_startAngle = other.m_startAngle;
    m_endAngle = other.m_endAngle;
    return *this;
}

vekArcNew::~vekArcNew() = default;

void vekArcNew::SetSurfaceAngle(double angle)
{
    m_surfaceAngle = WrapAngle(angle);
}

void vekArcNew::Reverse()
{
    // The direction stays, so angle a about the old axis is 2pi - a about the new one: 0 to pi/2
    // becomes 2pi to 3pi/2, the same points.
    m_axis.Reverse();
    m_startAngle = vekTWO_PI - m_startAngle;
    m_endAngle = vekTWO_PI - m_endAngle;
    m_reverse = !m_reverse;
}

void vekArcNew::SwapAngles()
{
    if (IsFullCircle())
        return;
    const double start = m_startAngle;
    m_startAngle = m_endAngle;
    m_endAngle = start;
}

void vekArcNew::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    // The same stretch stays covered: 0 to pi/2 forwards becomes pi/2 to 0 backwards.
    SwapAngles();
}

void vekArcNew::SetAxis(const vekVector& axis)
{
    m_axis = axis;
    if (!m_axis.Normalise())
        m_axis.Set(0.0, 0.0, 1.0);
    MakeDirectionOrthogonal();
}

void vekArcNew::SetDirection(const vekVector& direction)
{
    m_direction = direction;
    MakeDirectionOrthogonal();
}

void vekArcNew::MakeDirectionOrthogonal()
{
    if (m_direction.MakeOrthogonalTo(m_axis))
        return;
    m_direction.Set(1.0, 0.0, 0.0);
    if (m_direction.MakeOrthogonalTo(m_axis))
        return;
    // The X direction is refused only for an axis along X, to which Y is orthogonal.
    m_direction.Set(0.0, 1.0, 0.0);
    m_direction.MakeOrthogonalTo(m_axis);
}

void vekArcNew::SetAngles(double start, double end)
{
    m_startAngle = WrapAngle(start);
    m_endAngle = WrapAngle(end);
}

int vekArcNew::GetSurfaceType() const
{
    if (m_surfaceAngle > vekHALF_PI && m_surfaceAngle < vekTHREE_HALF_PI)
        return 0;
    // Exact comparison finds type 2 as set by SetSurfaceType, because WrapAngle returns pi/2
    // unchanged.
    if (m_surfaceAngle == vekHALF_PI || m_surfaceAngle == vekTHREE_HALF_PI)
        return 2;
    return 1;
}

void vekArcNew::SetSurfaceType(int type)
{
    SetSurfaceAngle(type == 0 ? vekPI : type == 1 ? 0.0 : vekHALF_PI);
}

bool vekArcNew::IsFullCircle() const
{
    return IsFullTurn(m_startAngle, m_endAngle);
}

double vekArcNew::GetSweep() const
{
    if (IsFullCircle())
        return vekTWO_PI;
    return vekMaths::AngleDifference(m_startAngle, m_endAngle, !m_reverse);
}

double vekArcNew::AngleAt(double t) const
{
    // The negated test also sends a NaN to the start angle.
    if (!(t > 0.0))
        return m_startAngle;
    if (t >= 1.0)
        return m_endAngle;
    // Forwards from 3pi/2 to pi/2 the sweep is pi, so t = 0.75 gives 9pi/4, wrapped to pi/4.
    const double s = t * GetSweep();
    return WrapAngle(m_reverse ? m_startAngle - s : m_startAngle + s);
}

void vekArcNew::FrameAt(double t, vekPointFrame& frame) const
{
    vekVector d(m_direction);
    d.RotateAbout(m_axis, AngleAt(t));
    vekCoordinate point(m_center);
    point.MoveAlong(d, m_radius);
    vekVector tangent;
    m_axis.CrossProduct(d, tangent);
    // Surface angle 0 leaves the normal pointing outward and pi turns it to the centre. This must
    // come before the tangent is reversed, or the normal of a reversed arc would tilt the other
    // way.
    d.RotateAbout(tangent, -m_surfaceAngle);
    if (m_reverse)
        tangent.Reverse();
    frame = vekPointFrame(point, tangent, d);
}

bool vekArcNew::Equals(const vekArcNew& other) const
{
    return m_center == other.m_center && m_axis == other.m_axis && m_direction == other.m_direction &&
           vekIsWithin(m_surfaceAngle - other.m_surfaceAngle, vekZERO_VALUE) &&
           vekIsWithin(m_radius - other.m_radius, vekZERO_VALUE) &&
           vekIsWithin(m_startAngle - other.m_startAngle, vekZERO_VALUE) &&
           vekIsWithin(m_endAngle - other.m_endAngle, vekZERO_VALUE) && m_reverse == other.m_reverse;
}

void vekArcNew::CopyFrom(const vekArc& arc)
{
    m_center = arc.GetCenter();
    // The setter normalises the axis and realigns this arc's own direction, which is not taken
    // from the source.
    SetAxis(arc.GetAxis());
    m_radius = arc.GetRadius();
    SetSurfaceAngle(arc.GetSurfaceAngle());
}

void vekArcNew::CopyTo(vekArc& arc) const
{
    arc.SetCenter(m_center);
    arc.SetAxis(m_axis);
    arc.SetRadius(m_radius);
    arc.SetSurfaceAngle(m_surfaceAngle);
}

double WrapAngle(double a)
{
    // An infinite angle would never leave the loops below.
    if (!std::isfinite(a))
        return a;
    // Whole turns are taken off at once only where a loop would take long.
    if (std::fabs(a) > 1e6)
        a = std::fmod(a, vekTWO_PI);
    while (a < 0.0)
        a += vekTWO_PI;
    while (a > vekTWO_PI)
        a -= vekTWO_PI;
    return a;
}
