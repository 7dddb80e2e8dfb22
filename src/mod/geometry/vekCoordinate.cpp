/*
 * Implements the point's projections, its rotation about a line, its polar forms and its reading
 * from text. ProjectOntoPlane and OffsetAlong carry most of the work: a line projection is a plane
 * projection of the line point, and the segment, cylinder, cone and rotation methods start from
 * the foot on a line. Both leave out the division when a direction's length lies within 1e-9 of 0,
 * so a zero direction gives a defined result. The surface methods measure the error before they
 * overwrite the point they are given.
 */
#include "vekCoordinate.h"

#include "vekClassInfo.h"
#include "vekGeometryConstants.h"
#include "vekMemberTableEntry.h"
#include "vekString.h"
#include "vekVPoint.h"
#include "vekVector.h"

#include <cmath>
#include <cstdio>

VEK_IMPLEMENT_CLASS_INFO(vekCoordinate)
VEK_IMPLEMENT_MEMBER_TABLE(vekCoordinate)

const vekMemberTableEntry vekCoordinate::s_memberTable[] = {
    {vekMEMBER_DOUBLE, &vekCoordinate::ComponentAt<0>, "X", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekCoordinate::ComponentAt<1>, "Y", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekCoordinate::ComponentAt<2>, "Z", nullptr, nullptr},
    vekMemberEnd(),
};

// Takes W from the array as well, unlike SetFromArray, which sets it to 1.
void vekCoordinate::SetFromArray4(const double values[4])
{
    for (int i = 0; i < 4; ++i)
        m_xyzw[i] = values[i];
}

void vekCoordinate::GetArray(double values[4]) const
{
    for (int i = 0; i < 4; ++i)
        values[i] = m_xyzw[i];
}

void vekCoordinate::ToFloats(float values[4]) const
{
    for (int i = 0; i < 4; ++i)
        values[i] = static_cast<float>(m_xyzw[i]);
}

void vekCoordinate::SetToMax(const vekCoordinate& other)
{
    for (int i = 0; i < 3; ++i)
        if (other.m_xyzw[i] > m_xyzw[i])
            m_xyzw[i] = other.m_xyzw[i];
}

void vekCoordinate::SetToMin(const vekCoordinate& other)
{
    for (int i = 0; i < 3; ++i)
        if (other.m_xyzw[i] < m_xyzw[i])
            m_xyzw[i] = other.m_xyzw[i];
}

void vekCoordinate::GetMidpoint(const vekCoordinate& other, vekCoordinate& out) const
{
    // All three results are computed before the first is stored, so out may be either end point.
    // Between 2 and 6 the result is 2 + 4 / 2 = 4.
    const double x = m_xyzw[0] + (other.m_xyzw[0] - m_xyzw[0]) / 2.0;
    const double y = m_xyzw[1] + (other.m_xyzw[1] - m_xyzw[1]) / 2.0;
    const double z = m_xyzw[2] + (other.m_xyzw[2] - m_xyzw[2]) / 2.0;
    out.m_xyzw[0] = x;
    out.m_xyzw[1] = y;
    out.m_xyzw[2] = z;
}

double vekCoordinate::GetMagnitude() const
{
    return std::sqrt(m_xyzw[0] * m_xyzw[0] + m_xyzw[1] * m_xyzw[1] + m_xyzw[2] * m_xyzw[2]);
}

bool vekCoordinate::GetVectorTo(const vekCoordinate& other, vekVector& vector) const
{
    vector.Set(other.m_xyzw[0] - m_xyzw[0], other.m_xyzw[1] - m_xyzw[1], other.m_xyzw[2] - m_xyzw[2]);
    return vector.Normalise();
}

void vekCoordinate::OffsetAlong(const vekVector& v, double d, vekCoordinate& out) const
{
    // For v = (0, 0, 2) and d = 6 the scale is 3, so the point moves 6 along Z whatever the length
    // of v.
    double scale = d;
    const double length = v.GetLength();
    if (!vekIsWithin(length, vekZERO_VALUE))
        scale = d / length;
    const double x = m_xyzw[0] + v.GetI() * scale;
    const double y = m_xyzw[1] + v.GetJ() * scale;
    const double z = m_xyzw[2] + v.GetK() * scale;
    out.m_xyzw[0] = x;
    out.m_xyzw[1] = y;
    out.m_xyzw[2] = z;
}

double vekCoordinate::ProjectOntoPlane(const vekCoordinate& planePoint, const vekVector& normal)
{
    const double length = normal.GetLength();
    // For the plane Z = 1 with normal (0, 0, 2) and a point at Z = 4, the product is 6 and the
    // distance 6 / 2 = 3. MoveAlong divides by the length itself, so it takes the true distance
    // and brings Z back to 1.
    double d = normal.GetI() * (m_xyzw[0] - planePoint.m_xyzw[0]) + normal.GetJ() * (m_xyzw[1] - planePoint.m_xyzw[1]) +
               normal.GetK() * (m_xyzw[2] - planePoint.m_xyzw[2]);
    if (!vekIsWithin(length, vekZERO_VALUE))
        d /= length;
    MoveAlong(normal, -d);
    return d;
}

double vekCoordinate::GetProjectionOntoPlane(const vekCoordinate& planePoint, const vekVector& normal,
                                             vekCoordinate& out) const
{
    // The work is done on a local copy and out is written last, so out may be this point or the
    // plane point.
    vekCoordinate projection;
    projection.SetFrom(*this);
    const double d = projection.ProjectOntoPlane(planePoint, normal);
    out = projection;
    return d;
}

bool vekCoordinate::IsAbovePlane(const vekCoordinate& planePoint, const vekVector& normal) const
{
    // The direction from the foot up to the point is compared with the normal; only its sense
    // matters, not the height.
    vekCoordinate projection;
    GetProjectionOntoPlane(planePoint, normal, projection);
    vekVector up;
    projection.GetVectorTo(*this, up);
    return up.HasSameSense(normal);
}

double vekCoordinate::ProjectOntoLine(const vekCoordinate& linePoint, const vekVector& direction)
{
    // The foot is the line point projected onto the plane through this point that is
    // perpendicular to the line.
    const vekCoordinate old(*this);
    // For the X axis through the origin and the point (3, 4, 0), the plane is X = 3, the foot (3,
    // 0, 0) and the distance 4. The copy in old is still needed after this point has been
    // overwritten.
    vekCoordinate foot;
    linePoint.GetProjectionOntoPlane(old, direction, foot);
    *this = foot;
    return old.Distance(foot);
}

double vekCoordinate::GetProjectionOntoLine(const vekCoordinate& linePoint, const vekVector& direction,
                                            vekCoordinate& out) const
{
    vekCoordinate foot(*this);
    const double d = foot.ProjectOntoLine(linePoint, direction);
    out = foot;
    return d;
}

// Tests the two ends before projecting. Seen from a, a point that does not lie towards b is
// nearest to a; seen from b, one that does not lie towards a is nearest to b. For the segment (0,
// 0, 0) to (10, 0, 0), the point (12, 5, 0) is therefore measured to b, not to the foot at X = 12.
double vekCoordinate::DistanceToSegment(const vekCoordinate& a, const vekCoordinate& b, vekCoordinate& nearest) const
{
    vekVector along;
    vekVector toPoint;
    a.GetVectorTo(b, along);
    a.GetVectorTo(*this, toPoint);
    if (!toPoint.HasSameSense(along))
    {
        nearest = a;
        return Distance(a);
    }
    vekVector back;
    vekVector fromEnd;
    b.GetVectorTo(a, back);
    b.GetVectorTo(*this, fromEnd);
    if (!fromEnd.HasSameSense(back))
    {
        nearest = b;
        return Distance(b);
    }
    return GetProjectionOntoLine(a, along, nearest);
}

double vekCoordinate::ProjectOntoPlaneVPoint(const vekVPoint& plane)
{
    return ProjectOntoPlane(plane.GetPoint(), plane.GetVector());
}

double vekCoordinate::GetProjectionOntoPlane(const vekVPoint& plane, vekCoordinate& out) const
{
    return GetProjectionOntoPlane(plane.GetPoint(), plane.GetVector(), out);
}

bool vekCoordinate::IsAbovePlane(const vekVPoint& plane) const
{
    return IsAbovePlane(plane.GetPoint(), plane.GetVector());
}

double vekCoordinate::ProjectOntoLineVPoint(const vekVPoint& line)
{
    return ProjectOntoLine(line.GetPoint(), line.GetVector());
}

double vekCoordinate::GetProjectionOntoLine(const vekVPoint& line, vekCoordinate& out) const
{
    return GetProjectionOntoLine(line.GetPoint(), line.GetVector(), out);
}

// With the Z axis, radius 5 and a point (8, 0, 2), the foot is (0, 0, 2), the vector (1, 0, 0),
// the new point (5, 0, 2) and the answer 3. The vector is set first because the new point is laid
// out along it. A point exactly on the axis gets a zero vector, stays there and answers -radius.
double vekCoordinate::ProjectOntoCylinder(const vekVPoint& axis, double radius, vekVPoint& p)
{
    vekCoordinate foot;
    const double d = p.GetPoint().GetProjectionOntoLine(axis, foot);
    foot.GetVectorTo(p.GetPoint(), p.GetVectorRef());
    foot.OffsetAlong(p.GetVector(), radius, p.GetPointRef());
    return d - radius;
}

double vekCoordinate::ProjectOntoCone(const vekVPoint& axis, double baseRadius, double halfAngle, vekVPoint& p)
{
    // Example: half angle 45 degrees, base radius 0, the Z axis and the point (2, 0, 4). The foot
    // moves from Z = 4 to Z = 6, so s and r are 6 and g is 4.243. The foot lies 2.828 from the
    // point, so the answer is 1.414 and the point moves to (3, 0, 3).
    const double tangent = std::tan(halfAngle);
    vekCoordinate foot;
    const double d = p.GetPoint().GetProjectionOntoLine(axis, foot);
    // The axis point on the surface normal through p.
    foot.MoveAlong(axis.GetVector(), d * tangent);

    // Distance has no sign, so a foot behind the axis point is made negative here; the radius then
    // shrinks on that side.
    double s = axis.GetPoint().Distance(foot);
    vekVector along;
    axis.GetPoint().GetVectorTo(foot, along);
    if (!along.HasSameSense(axis.GetVector()))
        s = -s;

    const double r = tangent * s + baseRadius;
    // r is measured square to the axis; its cosine part is the distance from the foot to the
    // surface along the normal.
    const double g = std::cos(halfAngle) * r;
    const double e = g - foot.Distance(p.GetPoint());
    foot.GetVectorTo(p.GetPoint(), p.GetVectorRef());
    foot.OffsetAlong(p.GetVector(), g, p.GetPointRef());
    return e;
}

double vekCoordinate::ProjectOntoSphere(const vekCoordinate& centre, double radius, vekVPoint& p)
{
    const vekCoordinate c(centre);
    // Taken before the point is overwritten; afterwards it would equal the radius.
    const double d = c.Distance(p.GetPoint());
    c.GetVectorTo(p.GetPoint(), p.GetVectorRef());
    c.OffsetAlong(p.GetVector(), radius, p.GetPointRef());
    return d - radius;
}

void vekCoordinate::GetCylindrical(double& radius, double& angle, double& z, bool negativeBelowX) const
{
    const double x = m_xyzw[0];
    const double y = m_xyzw[1];
    const double t = vekZERO_VALUE;
    z = m_xyzw[2];
    radius = std::sqrt(x * x + y * y);

    // The arctangent of |y / x| gives an angle below a quarter turn, and the branches place it in
    // its quadrant: (-1, 1) gives 135 degrees, (-1, -1) gives 225. Values within 1e-9 of an axis
    // are settled first, so no branch divides by an X that small.
    if (x > -t && y > -t)
    {
        if (std::fabs(y) < t)
            angle = 0.0;
        else if (std::fabs(x) < t)
            angle = vekHALF_PI;
        else
            angle = std::atan(std::fabs(y / x));
    }
    else if (x < t && y > -t)
    {
        if (std::fabs(y) < t)
            angle = vekPI;
        else
            angle = vekPI - std::atan(std::fabs(y / x));
    }
    else if (x < t && y < t)
    {
        if (std::fabs(x) < t)
            angle = vekTHREE_HALF_PI;
        else
            angle = vekPI + std::atan(std::fabs(y / x));
    }
    else if (negativeBelowX)
        angle = -std::atan(std::fabs(y / x));
    else
        angle = vekTWO_PI - std::atan(std::fabs(y / x));
}

void vekCoordinate::GetSpherical(double& radius, double& azimuth, double& elevation) const
{
    double planar = 0.0;
    double z = 0.0;
    GetCylindrical(planar, azimuth, z, false);
    // Close to the Z axis the quotient is avoided and the sign of Z decides: straight up, straight
    // down, or 0 at the origin.
    if (planar > vekZERO_VALUE)
        elevation = std::atan(z / planar);
    else if (z > vekZERO_VALUE)
        elevation = vekHALF_PI;
    else if (z < -vekZERO_VALUE)
        elevation = -vekHALF_PI;
    else
        elevation = 0.0;
    radius = GetMagnitude();
}

bool vekCoordinate::RotateAboutLine(const vekCoordinate& linePoint, const vekVector& direction, double degrees)
{
    vekCoordinate foot;
    const double r = GetProjectionOntoLine(linePoint, direction, foot);
    vekVector u;
    if (!foot.GetVectorTo(*this, u))
        return true;
    // u has unit length, so the turn changes only its direction and r restores the distance from
    // the line. The components are written after the turn succeeds, which leaves the point
    // unchanged on failure.
    if (!u.RotateAbout(direction, -degrees / vekDEGREES_PER_RADIAN))
        return false;
    m_xyzw[0] = foot.m_xyzw[0] + u.GetI() * r;
    m_xyzw[1] = foot.m_xyzw[1] + u.GetJ() * r;
    m_xyzw[2] = foot.m_xyzw[2] + u.GetK() * r;
    return true;
}

bool vekCoordinate::FromString(const vekString& text)
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // On "1, 2, 3" the first format stops at the comma with one number, and the second then reads
    // the text again from its start. The locals keep such a partial read out of the point.
    if (std::sscanf(text.GetString(), "%lf %lf %lf", &x, &y, &z) != 3 &&
        std::sscanf(text.GetString(), "%lf, %lf, %lf", &x, &y, &z) != 3)
        return false;
    m_xyzw[0] = x;
    m_xyzw[1] = y;
    m_xyzw[2] = z;
    return true;
}
