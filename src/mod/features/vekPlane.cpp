/*
 * Describes a plane by origin, normal, in-plane direction, length, width and a list of touch
 * points, built from plain values, an arc or a line. The arc and line constructors also generate
 * four touch points, set off from the feature's edge by a margin. Later changes of normal or
 * direction go through InPlaneDirection, which keeps the direction perpendicular to the normal.
 */
#include "vekPlane.h"

#include "vekArc.h"
#include "vekLine.h"

namespace {

// The margin of the touch points beyond the face of a line.
constexpr double LINE_MARGIN = 2.0;
// The distance of the touch points from the edge of a bore or boss.
constexpr double ARC_MARGIN = 2.0;

} // namespace

vekPlane::vekPlane() : m_normal(0.0, 0.0, 1.0), m_direction(1.0, 0.0, 0.0)
{
}

vekPlane::vekPlane(const vekCoordinate& origin, const vekVector& normal, const vekVector& reference, double length,
                   double width)
    : m_origin(origin)
    , m_normal(normal)
    , m_direction(InPlaneDirection(normal, reference, true))
    , m_length(length)
    , m_width(width)
{
}

vekPlane::vekPlane(const vekArc& arc)
    : m_origin(arc.GetCenter())
    , m_normal(arc.GetAxis())
    , m_direction(arc.GetDirection())
    , m_length(2.0 * arc.GetRadius())
    , m_width(2.0 * arc.GetRadius())
{
    vekArc touch(arc);
    const double radius = arc.GetRadius();
    // A radius of 10 gives touch points at 12 or at 8. A radius of 1.5 is halved to 0.75, because
    // subtracting the margin would make it negative.
    if (arc.IsNotExternal())
        touch.SetRadius(radius + ARC_MARGIN);
    else
        touch.SetRadius(radius < ARC_MARGIN ? radius / 2.0 : radius - ARC_MARGIN);
    m_points.Append(touch.GeneratePoints(4));
}

// Without a positive width the plane is a fifth as wide as the line is long, 20 for a length of
// 100.
vekPlane::vekPlane(const vekLine& line)
    : m_origin(line.GetMidPoint())
    , m_normal(line.GetPlaneVector())
    , m_direction(line.GetStartPoint(), line.GetEndPoint(), false)
    , m_length(line.GetLength())
    , m_width(line.GetWidth() > 0.0 ? line.GetWidth() : 0.2 * line.GetLength())
{
    double across = 1e9;
    double along = 1e9;
    if (!line.HasNoWidth())
    {
        across = line.GetWidth() > 0.0 ? line.GetWidth() : -line.GetWidth();
        along = line.GetLength();
    }
    // The margin counts at both ends. A 100 by 20 face becomes 104 by 24, with points 52 along and
    // 12 across from the middle; on side 1 it shrinks to 96 by 16.
    const double margin = line.GetSide() == 1 ? -LINE_MARGIN : LINE_MARGIN;
    across += 2.0 * margin;
    along += 2.0 * margin;
    // This normal is perpendicular to the plane vector as well as to the segment, so it lies in
    // the plane and points across the line.
    const vekVector s = line.GetSurfaceNormal();
    const vekVector d = line.GetDirection();
    const vekCoordinate mid = line.GetMidPoint();
    const vekVector& planeVector = line.GetPlaneVector();
    const struct
    {
        const vekVector& vector;
        double distance;
    } offsets[4] = {{d, -along / 2.0}, {s, across / 2.0}, {d, along / 2.0}, {s, -across / 2.0}};
    // The points go round the middle: start side, one flank, end side, other flank. Each carries
    // the plane vector, not the direction it was moved along.
    for (const auto& offset : offsets)
    {
        vekCoordinate point;
        mid.OffsetAlong(offset.vector, offset.distance, point);
        m_points.Add(vekVPoint(point, planeVector));
    }
}

vekPlane::vekPlane(const vekPlane& other) : vekFeature(other)
{
    *this = other;
}

// The copy constructor ends here too, so a member added to the class must also be added to this
// list.
vekPlane& vekPlane::operator=(const vekPlane& other)
{
    if (this == &other)
        return *this;
    m_origin = other.m_origin;
    m_normal = other.m_normal;
    SetPointList(other.m_points);
    m_flag = other.m_flag;
    m_direction = other.m_direction;
    m_length = other.m_length;
    m_width = other.m_width;
    return *this;
}

vekPlane::~vekPlane() = default;

void vekPlane::SetNormal(const vekVector& normal)
{
    m_normal = normal;
    // The old direction is turned into the new plane. An invalid normal is stored, but defines no
    // plane, so the direction then stays.
    if (normal.IsValid())
        m_direction = InPlaneDirection(m_normal, m_direction, true);
}

void vekPlane::SetDirection(const vekVector& direction)
{
    m_direction = InPlaneDirection(m_normal, direction, true);
}

void vekPlane::SetPointList(const vekVPointCO& points)
{
    m_points = points;
}

void vekPlane::Scale(double factor)
{
    // Normal and direction hold no distance and are left alone.
    m_origin.Scale(factor);
    m_points.Scale(factor);
    m_length *= factor;
    m_width *= factor;
}

vekVector InPlaneDirection(const vekVector& n, const vekVector& v, bool normalise)
{
    vekVector result;
    // A vector that is invalid or parallel to n has no part in the plane, so any axis orthogonal
    // to n serves instead.
    if (!v.IsValid() || n.IsParallel(v))
    {
        vekVector second;
        n.GetOrthogonalAxes(result, second);
    }
    else
    {
        // (n x v) x n removes the part of v along n: n = (0, 0, 1) and v = (3, 0, 4) give t = (0,
        // 3, 0) and the result (3, 0, 0), or (1, 0, 0) when normalised.
        vekVector t;
        n.CrossProduct(v, t);
        t.CrossProduct(n, result);
    }
    if (normalise)
        result.Normalise();
    return result;
}
