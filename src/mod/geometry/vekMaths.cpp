/*
 * Solves small geometry problems on coordinates, vectors and plain arrays, with results handed
 * back through references or return values and no state between calls. Planes are treated as
 * normal . x = c, which turns the intersections into dot products and, for two planes, a small
 * matrix inversion. The array functions build their result through SetArray4, and those that
 * promise a unit vector finish in NormaliseArray. Near-zero lengths and parallel directions are
 * tested before the divisions that depend on them.
 */
#include "vekMaths.h"

#include "vekCastError.h"
#include "vekCoordinate.h"
#include "vekGeometryConstants.h"
#include "vekMatrix.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"
#include "vekVector.h"

#include <cmath>
#include <cstdint>

namespace {

// Angle2D takes a point this close to an axis as lying on it.
constexpr double AXIS_TOLERANCE = 1e-6;
// Squared lengths of plain arrays up to this count as zero.
constexpr double ARRAY_ZERO_SQUARED = 1e-8;
// The largest int64_t as a double (2^63): quotients from here on do not fit.
constexpr double INT64_LIMIT = 9223372036854775808.0;

// out = (x, y, z, 1); the values are taken before out is written, so out may be an input.
void SetArray4(double out[4], double x, double y, double z)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = 1.0;
}

} // namespace

double vekMaths::AngleDifference(double a, double b, bool otherWay)
{
    // For a = 1 and b = 3 this gives 2pi - 2, about 4.28, and otherWay turns it into 2. The result
    // lies within one turn only when the inputs are at most one turn apart.
    const double f = b < a ? a - b : vekTWO_PI - (b - a);
    return otherWay ? vekTWO_PI - f : f;
}

double vekMaths::Angle2D(double x, double y)
{
    // Testing the axes first keeps a zero x out of the division below.
    if (std::fabs(x) < AXIS_TOLERANCE)
        return y > 0.0 ? vekHALF_PI : vekTHREE_HALF_PI;
    if (std::fabs(y) < AXIS_TOLERANCE)
        return x > 0.0 ? 0.0 : vekPI;
    // The absolute values give the angle within the first quadrant, which is then mirrored into
    // the real one: (-1, 1) has e = pi/4 and becomes 3pi/4, (-1, -1) becomes 5pi/4 and (1, -1)
    // becomes 7pi/4.
    const double e = std::atan(std::fabs(y) / std::fabs(x));
    double angle = e;
    if (x < 0.0)
        angle = y > 0.0 ? vekPI - e : vekPI + e;
    else if (y < 0.0)
        angle = e < vekSENSE_VALUE ? 0.0 : vekTWO_PI - e;
    if (angle > vekTWO_PI)
        angle -= vekTWO_PI;
    return angle;
}

bool vekMaths::IsBetween(double start, double end, double value)
{
    if (end > start)
        return start <= value && value <= end;
    // With start 6 and end 1, 6.2 and 0.5 are inside while 3 is outside. Equal bounds accept every
    // number, because one of the two comparisons then holds.
    return value >= start || value <= end;
}

bool vekMaths::IntersectLinePlane(const vekCoordinate& linePoint, const vekVector& lineDirection,
                                  const vekCoordinate& planePoint, const vekVector& planeNormal, vekCoordinate& result)
{
    vekVector n(planeNormal);
    const vekVector q(planePoint.GetX(), planePoint.GetY(), planePoint.GetZ());
    double c = n.Dot(q);
    // Turning both the normal and c around describes the same plane, now with c not negative.
    if (c < 0.0)
    {
        c = -c;
        n.Reverse();
    }
    const double b = n.Dot(lineDirection);
    // Written as a negated comparison so that a NaN is refused along with a direction lying in the
    // plane.
    if (!(std::fabs(b) > vekSENSE_VALUE))
        return false;
    const vekVector p(linePoint.GetX(), linePoint.GetY(), linePoint.GetZ());
    // Solves n . (p + t * direction) = c. For the plane z = 5, a line from z = 1 with direction
    // (0, 0, 2) has b = 2 and t = (5 - 1) / 2 = 2, which lands on z = 5.
    const double t = (c - n.Dot(p)) / b;
    result.Set(linePoint.GetX() + lineDirection.GetI() * t, linePoint.GetY() + lineDirection.GetJ() * t,
               linePoint.GetZ() + lineDirection.GetK() * t);
    return true;
}

bool vekMaths::IntersectLinePlaneVPoint(const vekVPoint& line, const vekVPoint& plane, vekCoordinate& result)
{
    return IntersectLinePlane(line.GetPoint(), line.GetVector(), plane.GetPoint(), plane.GetVector(), result);
}

bool vekMaths::IntersectPlanes(const vekVPoint& plane1, const vekVPoint& plane2, vekVPoint& line)
{
    const vekVector& n = plane1.GetVector();
    const vekVector& m = plane2.GetVector();
    if (n.IsParallel(m))
        return false;
    const vekCoordinate& p = plane1.GetPoint();
    const vekCoordinate& q = plane2.GetPoint();
    const double c1 = n.Dot(vekVector(p.GetX(), p.GetY(), p.GetZ()));
    const double c2 = m.Dot(vekVector(q.GetX(), q.GetY(), q.GetZ()));
    vekVector e;
    if (!n.CrossProduct(m, e))
        return false;

    // Rows n, m and e: solving n.x = c1, m.x = c2, e.x = 0 gives the line's point
    // nearest the origin.
    vekMatrix rows;
    rows.SetFromAxes(n, m, e);
    vekMatrix inverse;
    if (!rows.InvertRotation(inverse))
        return false;
    // The right-hand sides of the three equations; the inverse turns them into the point itself.
    // The line is written only after the last use of both planes, so it may be one of them.
    vekCoordinate point(c1, c2, 0.0);
    inverse.TransformPoint(point);
    line.GetPointRef() = point;
    line.GetVectorRef() = e;
    return true;
}

int vekMaths::ClosestPointsOfLines(const vekVPoint& line1, double& t1, const vekVPoint& line2, double& t2)
{
    t1 = 0.0;
    t2 = 0.0;
    // The parameters are distances along the lines only for unit directions.
    vekVector u(line1.GetVector());
    vekVector w(line2.GetVector());
    u.Normalise();
    w.Normalise();
    const double s = u.Dot(w);
    // The squared sine of the angle between the lines, which divides both parameters below. It
    // vanishes for opposite directions as well as equal ones.
    const double c = 1.0 - s * s;
    if (vekIsWithin(c, vekZERO_VALUE))
        return 0;

    const vekCoordinate& p = line1.GetPoint();
    const vekCoordinate& q = line2.GetPoint();
    const vekVector d(p.GetX() - q.GetX(), p.GetY() - q.GetY(), p.GetZ() - q.GetZ());
    const vekVector toFirst(s * w.GetI() - u.GetI(), s * w.GetJ() - u.GetJ(), s * w.GetK() - u.GetK());
    const vekVector toSecond(w.GetI() - s * u.GetI(), w.GetJ() - s * u.GetJ(), w.GetK() - s * u.GetK());
    t1 = d.Dot(toFirst) / c;
    t2 = d.Dot(toSecond) / c;

    vekCoordinate a;
    vekCoordinate b;
    p.OffsetAlong(u, t1, a);
    q.OffsetAlong(w, t2, b);
    return a == b ? 1 : 2;
}

double vekMaths::NearestOnSegment(const vekVPoint& q, const vekVPoint& a, const vekVPoint& b, vekVPoint& r)
{
    // r may be one of the inputs.
    const vekCoordinate start(a.GetPoint());
    const vekCoordinate end(b.GetPoint());
    const vekVector startVector(a.GetVector());
    const vekVector endVector(b.GetVector());
    vekCoordinate nearest;
    const double distance = q.GetPoint().DistanceToSegment(start, end, nearest);
    r.GetPointRef() = nearest;
    // The blend is the share of the segment covered up to the nearest point: 4 along a segment of
    // 10 gives 0.4. A segment without length has no such share and would divide by zero.
    const double length = start.Distance(end);
    if (vekIsWithin(length, vekZERO_VALUE))
        r.GetVectorRef() = startVector;
    else
        r.GetVectorRef().Interpolate(startVector, endVector, start.Distance(nearest) / length);
    return distance;
}

void vekMaths::OffsetPointsAlongVectors(vekVPointCO& points, double a, double b)
{
    const int count = points.GetCount();
    for (int i = 0; i < count; ++i)
    {
        vekVPoint& p = points.Get(i);
        // Takes back an offset of b before applying a, so a point already standing b along its
        // vector ends at a.
        p.GetPointRef().MoveAlong(p.GetVector(), -b);
        p.GetPointRef().MoveAlong(p.GetVector(), a);
    }
}

void vekMaths::UpdateBounds(const vekCoordinate& p, vekCoordinate& low, vekCoordinate& high)
{
    // Both corners must start from a real point or from reversed extremes; corners started at zero
    // would keep the origin inside the bounds.
    low.SetToMin(p);
    high.SetToMax(p);
}

bool vekMaths::Clamp(double& value, double low, double high)
{
    // A NaN fails both comparisons, so it stays as it is and the answer is false.
    if (low > value)
    {
        value = low;
        return true;
    }
    if (value > high)
    {
        value = high;
        return true;
    }
    return false;
}

double vekMaths::RoundToIncrement(double value, double increment)
{
    if (increment == 0.0)
        return value;
    // The added half makes the later cut to an integer round to nearest: -7.4 with increment 2.5
    // gives 2.96 + 0.5 = 3.46, so n = 3 and the result is -7.5.
    const double r = std::fabs(value / increment) + 0.5;
    if (std::isnan(r))
        return value;
    int64_t n = 0;
    // Converting a double outside the integer's range is undefined in C++, so the NaN test above
    // and this one must come before the cast.
    if (r >= INT64_LIMIT)
    {
        ReportCastError("vekmaths", 826, vekCAST_ABOVE_MAX);
        n = INT64_MAX;
    }
    else
    {
        n = static_cast<int64_t>(r);
    }
    const double result = increment * static_cast<double>(n);
    return value < 0.0 ? -result : result;
}

bool vekMaths::IsWithinTolerance(double a, double b, double tolerance)
{
    return tolerance >= std::fabs(a - b);
}

void vekMaths::Swap(double& a, double& b)
{
    const double t = a;
    a = b;
    b = t;
}

bool vekMaths::NormaliseArray(double v[4])
{
    const double s = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    // The limit corresponds to a length of 1e-4. The negated form also refuses NaN elements.
    if (!(s > ARRAY_ZERO_SQUARED))
        return false;
    const double length = std::sqrt(s);
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
    return true;
}

bool vekMaths::VectorBetweenArrays(const double a[3], const double b[3], double out[4])
{
    // When normalising fails, out keeps the raw difference with w = 1, so the answer must be
    // checked before out is used as a direction.
    SetArray4(out, b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    return NormaliseArray(out);
}

bool vekMaths::CrossArrays(const double a[3], const double b[3], double out[4])
{
    // Right-handed order: X crossed with Y gives Z, and swapping the inputs turns the result
    // around. For parallel inputs out keeps the tiny raw product and the answer is false.
    SetArray4(out, a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
    return NormaliseArray(out);
}

void vekMaths::SubtractArrays(const double a[3], const double b[3], double out[4])
{
    SetArray4(out, a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

void vekMaths::AddArrays(const double a[3], const double b[3], double out[4])
{
    SetArray4(out, a[0] + b[0], a[1] + b[1], a[2] + b[2]);
}

void vekMaths::OffsetArray(const double a[3], const double direction[3], double d, double out[4])
{
    SetArray4(out, a[0] + direction[0] * d, a[1] + direction[1] * d, a[2] + direction[2] * d);
}

void vekMaths::MidpointArrays(const double a[3], const double b[3], double out[4])
{
    SetArray4(out, (a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0);
}

double vekMaths::DistanceArrays(const double a[3], const double b[3])
{
    const double dx = a[0] - b[0];
    const double dy = a[1] - b[1];
    const double dz = a[2] - b[2];
    const double s = dx * dx + dy * dy + dz * dz;
    // A gap of 0.00005 therefore answers 2.5e-9, while a gap of (3, 4, 0) answers 5.
    return s > ARRAY_ZERO_SQUARED ? std::sqrt(s) : s;
}

void vekMaths::NegateArray4(double v[4])
{
    // This includes w, so an array built by SetArray4 leaves with w = -1.
    for (int n = 0; n < 4; ++n)
        v[n] = -v[n];
}

void vekMaths::CopyArray4(const double source[4], double destination[4])
{
    for (int n = 0; n < 4; ++n)
        destination[n] = source[n];
}
