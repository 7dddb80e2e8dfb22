/*
 * Keeps a cone as one radius at height 0, a half angle and two signed distances, and derives the
 * rest from these. RadiusAt is the central formula: the top and bottom radii come from it, and
 * HeightAt and GetHeightRange invert it. SetRadii goes the other way, from two circles to half
 * angle and radius, so the distances must be set before it is called. SetNormalised builds on
 * SetRadii and also turns the cone where needed; Scale goes through it.
 */
#include "vekCone.h"

#include "vekAngle.h"
#include "vekBox.h"
#include "vekGeometryConstants.h"
#include "vekRange.h"
#include "vekVPoint.h"

#include <algorithm>
#include <cmath>

vekCone::vekCone() : m_halfAngle(std::atan(0.5))
{
    // Needs the default distances -10 and 10 already in place: the slope is (20 - 10) / 20 = 0.5
    // and the radius at height 0 becomes 15.
    SetRadii(10.0, 20.0);
}

vekCone::vekCone(const vekCone& other)
    : vekArc(other)
    , m_distanceToTop(other.m_distanceToTop)
    , m_distanceToBottom(other.m_distanceToBottom)
    , m_halfAngle(other.m_halfAngle)
{
}

vekCone::vekCone(const vekVPoint& centreAndAxis, const vekAngle& start, const vekAngle& end, const vekAngle& surface,
                 double radius, const vekVector& direction, bool reverse, double distanceToTop)
    : vekArc(centreAndAxis, start, end, surface, radius, direction, reverse)
    , m_distanceToTop(distanceToTop)
    , m_distanceToBottom(0.0)
    , m_halfAngle(HalfAngleFromSurfaceAngle(surface).GetRadians())
{
}

vekCone& vekCone::operator=(const vekCone& other)
{
    if (this == &other)
        return *this;
    m_distanceToTop = other.m_distanceToTop;
    m_distanceToBottom = other.m_distanceToBottom;
    m_halfAngle = other.m_halfAngle;
    // Copy brings over the arc part; the cone's own three values are assigned separately above.
    Copy(other);
    return *this;
}

vekCone::~vekCone() = default;

// Stores the values as given, without turning the cone or checking that it is valid. SetNormalised
// is the way in when the circles may come in either order.
void vekCone::Set(const vekCoordinate& centre, const vekVector& axis, double radius, double halfAngle,
                  double distanceToBottom, double distanceToTop)
{
    SetCenter(centre);
    SetAxis(axis);
    SetRadius(radius);
    m_distanceToBottom = distanceToBottom;
    m_distanceToTop = distanceToTop;
    m_halfAngle = halfAngle;
}

// Worked example: radius 20 at height 10 and radius 10 at height -10. The first turn swaps the
// radii, gives distances 10 and -10 and reverses the axis. The slope is then 10 / -20, so the
// second turn makes the distances -10 and 10 and reverses the axis back. The result has radius 10
// at -10 and 20 at 10 on the original axis.
void vekCone::SetNormalised(const vekCoordinate& centre, const vekVector& axis, double topRadius, double distanceToTop,
                            double bottomRadius, double distanceToBottom, double start, double end, bool reverse)
{
    SetReverse(reverse, 0);
    SetAngles(start, end);
    SetCenter(centre);
    vekVector coneAxis(axis);
    double top = topRadius;
    double bottom = bottomRadius;
    if (bottomRadius < topRadius)
    {
        // On the reversed axis a height h becomes -h, and top and bottom trade places, so each
        // distance takes the other one negated.
        m_distanceToTop = -distanceToBottom;
        m_distanceToBottom = -distanceToTop;
        coneAxis.Reverse();
        top = bottomRadius;
        bottom = topRadius;
    }
    else
    {
        m_distanceToTop = distanceToTop;
        m_distanceToBottom = distanceToBottom;
    }
    SetAxis(coneAxis);
    // Runs after the distances are stored, since it reads them. The radius it sets at height 0
    // stays right through the second turn, because height 0 is the same point on either axis
    // direction.
    SetRadii(top, bottom);
    // Circles at one height or of equal radius have no slope to correct, so the half angle from
    // SetRadii stands.
    if (std::fabs(m_distanceToTop - m_distanceToBottom) > vekZERO_VALUE && std::fabs(bottom - top) > vekZERO_VALUE)
    {
        m_halfAngle = std::atan((bottom - top) / (m_distanceToBottom - m_distanceToTop));
        if (m_halfAngle < 0.0)
        {
            // Seen along the reversed axis: the circles stay where they are.
            m_halfAngle = -m_halfAngle;
            m_distanceToTop = -m_distanceToTop;
            m_distanceToBottom = -m_distanceToBottom;
            coneAxis.Reverse();
            SetAxis(coneAxis);
        }
    }
}

// The bottom radius is read before SetRadii changes anything, so the bottom circle stays and the
// slope and the radius at height 0 adapt.
void vekCone::SetTopRadius(double radius)
{
    SetRadii(radius, GetBottomRadius());
}

void vekCone::SetBottomRadius(double radius)
{
    SetRadii(GetTopRadius(), radius);
}

void vekCone::SetRadii(double topRadius, double bottomRadius)
{
    const double d = m_distanceToBottom - m_distanceToTop;
    // Without a height difference the slope would divide by zero, so the top radius is ignored.
    if (std::fabs(d) <= vekZERO_VALUE)
    {
        SetRadius(bottomRadius);
        m_halfAngle = 0.0;
        return;
    }
    m_halfAngle = std::atan((bottomRadius - topRadius) / d);
    // A circle lying at height 0 gives the radius directly. Otherwise the line through both
    // circles is followed to height 0: radii 10 and 20 at -10 and 10 give 10 - 10 * -10 / 20 = 15.
    if (vekIsWithin(m_distanceToBottom, vekZERO_VALUE))
        SetRadius(bottomRadius);
    else if (vekIsWithin(m_distanceToTop, vekZERO_VALUE))
        SetRadius(topRadius);
    else
        SetRadius(topRadius - (bottomRadius - topRadius) * m_distanceToTop / d);
}

double vekCone::RadiusAt(double height) const
{
    return std::tan(m_halfAngle) * height + GetRadius();
}

// Inverts RadiusAt: on the default cone radius 12 gives (12 - 15) / 0.5 = -6. The slope test keeps
// a cylinder from dividing by zero.
double vekCone::HeightAt(double radius) const
{
    const double slope = std::tan(m_halfAngle);
    if (vekIsWithin(slope, vekZERO_VALUE))
        return (m_distanceToTop + m_distanceToBottom) / 2.0;
    return (radius - GetRadius()) / slope;
}

bool vekCone::GetHeightRange(double radius, vekRange& heights) const
{
    const double slope = std::tan(m_halfAngle);
    if (!vekIsWithin(slope, vekZERO_VALUE))
    {
        // The height is not limited to the extent between the circles: radius 30 on the default
        // cone gives 30, well past the bottom at 10.
        const double height = (radius - GetRadius()) / slope;
        heights.Set(height, height);
        return true;
    }
    if (!vekIsWithin(radius - GetRadius(), vekZERO_VALUE))
        return false;
    // Either distance may be the higher one, so the two are ordered before they become a range.
    heights.Set(std::min(m_distanceToTop, m_distanceToBottom), std::max(m_distanceToTop, m_distanceToBottom));
    return true;
}

vekCoordinate vekCone::GetTopCentre() const
{
    vekCoordinate centre(GetCenter());
    centre.MoveAlong(GetAxis(), GetReverse() ? -m_distanceToTop : m_distanceToTop);
    return centre;
}

vekCoordinate vekCone::GetBottomCentre() const
{
    vekCoordinate centre(GetCenter());
    centre.MoveAlong(GetAxis(), GetReverse() ? -m_distanceToBottom : m_distanceToBottom);
    return centre;
}

// A cone whose top lies below its bottom but has the larger radius gets a negative half angle from
// SetRadii and fails here until it is turned.
bool vekCone::IsValid() const
{
    return GetAxis().IsValid() && m_halfAngle >= -vekZERO_VALUE &&
           GetBottomRadius() - GetTopRadius() >= -vekZERO_VALUE;
}

void vekCone::GeneratePointsAt(vekVPointCO& list, double height, int count) const
{
    vekCoordinate centre(GetCenter());
    centre.MoveAlong(GetAxis(), height);
    const double radius = RadiusAt(height);
    // Remembers where the new points begin, so the normals of points already in the list are left
    // alone.
    const int first = list.GetCount();
    CircleGenerator(list, centre, radius, GetAxis(), GetDirection(), AnglesCoincide(GetStartAngle(), GetEndAngle(), 1, 0.0),
                    GetMaterialSide(), GetStartAngle(), GetEndAngle(), count, false);
    // The surface normal through a point of the circle meets the axis tan(half angle) x r
    // further along it.
    centre.MoveAlong(GetAxis(), std::tan(m_halfAngle) * radius);
    for (int i = first; i < list.GetCount(); ++i)
    {
        vekVPoint& point = list.Get(i);
        vekVector normal;
        centre.GetVectorTo(point.GetPoint(), normal);
        // The vector from the axis points outward; material side 0 wants it pointing inward.
        if (GetMaterialSide() == 0)
            normal.Reverse();
        point.GetVectorRef() = normal;
    }
}

bool vekCone::Equals(const vekCone& other) const
{
    return vekIsWithin(m_distanceToTop - other.m_distanceToTop, vekZERO_VALUE) &&
           vekIsWithin(m_distanceToBottom - other.m_distanceToBottom, vekZERO_VALUE) &&
           vekIsWithin(m_halfAngle - other.m_halfAngle, vekZERO_VALUE) && vekArc::Equals(other);
}

// Radii and distances grow by the same factor, so the slope is unchanged: doubling the default
// cone gives (40 - 20) / 40 = 0.5 again.
void vekCone::Scale(double factor)
{
    vekCoordinate centre(GetCenter());
    centre.Scale(factor);
    SetNormalised(centre, GetAxis(), factor * GetTopRadius(), factor * m_distanceToTop, factor * GetBottomRadius(),
                  factor * m_distanceToBottom, GetStartAngle(), GetEndAngle(), GetReverse());
}

vekBox& vekCone::GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const
{
    const vekCoordinate top = GetTopCentre();
    const vekCoordinate bottom = GetBottomCentre();
    vekCoordinate middle;
    top.GetMidpoint(bottom, middle);
    // The radius formula turns negative beyond the apex, -5 at height -40 on the default cone, so
    // sizes are compared without sign.
    const double width = 2.0 * std::max(std::fabs(GetTopRadius()), std::fabs(GetBottomRadius()));
    box = vekBox(top.Distance(bottom), width, width, middle, GetAxis(), GetDirection());
    box.TransformFromCsy(system);
    return box;
}

vekAngle HalfAngleFromSurfaceAngle(const vekAngle& surface)
{
    const double s = surface.GetRadians();
    const double x = (IsInternalAngle(surface) ? vekPI : vekTWO_PI) - s;
    // Adding pi/2 before the remainder and taking it off afterwards centres the result on zero.
    // For an external angle, 7pi/4 gives pi/4, and 5pi/4 gives x = 3pi/4 and then -pi/4. fmod
    // keeps the sign of its first operand, so the range holds only for x of at least -pi/2.
    return vekAngle(1, std::fmod(x + vekHALF_PI, vekPI) - vekHALF_PI);
}
