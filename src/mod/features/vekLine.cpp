/*
 * Describes a line by its end points, a current point, a plane vector and a signed width, and
 * derives its direction, surface normal and generated points. The setters place the end points,
 * through PlaceAbout when given a middle and a length, and finish in TakePlane, which stores the
 * plane data and reports whether the line is usable. The normal comes from direction and plane
 * vector, with the flip flag and the side each able to reverse it.
 */
#include "vekLine.h"

#include "vekCastError.h"
#include "vekGeometryConstants.h"
#include "vekVPointCO.h"

#include <cmath>

vekLine::vekLine()
    : m_current(-50.0, 0.0, 0.0), m_start(-50.0, 0.0, 0.0), m_end(50.0, 0.0, 0.0), m_planeVector(0.0, 0.0, 1.0)
{
}

vekLine::vekLine(const vekCoordinate& start, const vekCoordinate& end)
    : m_firstOption(false), m_current(start), m_start(start), m_end(end), m_planeVector(0.0, 0.0, 1.0)
{
    // A plane vector along the line would give no surface normal. A line from (0, 0, 0) to (0, 0,
    // 5) therefore takes (0, 1, 0).
    if (GetDirection().IsParallel(m_planeVector))
        m_planeVector.Set(0.0, 1.0, 0.0);
}

vekLine::vekLine(const vekLine& other) : vekFeature(other)
{
    *this = other;
}

// The surface normal is not copied: GetSurfaceNormal computes it anew whenever the line has a
// direction.
vekLine& vekLine::operator=(const vekLine& other)
{
    m_start = other.m_start;
    m_current = other.m_current;
    m_end = other.m_end;
    m_flip = other.m_flip;
    m_planeVector = other.m_planeVector;
    m_width = other.m_width;
    m_halfWidth = other.m_halfWidth;
    m_side = other.m_side;
    m_firstOption = other.m_firstOption;
    m_secondOption = other.m_secondOption;
    return *this;
}

vekLine::~vekLine() = default;

// Call it after the end points are set, since the answer depends on their direction. The values
// are stored even when it answers false.
bool vekLine::TakePlane(const vekVPoint& currentAndPlane, bool flip, int side)
{
    m_current = currentAndPlane.GetPoint();
    m_planeVector = currentAndPlane.GetVector();
    m_flip = flip;
    m_side = side;
    return GetDirection().IsValid() && m_planeVector.IsValid();
}

// mid must not be m_start itself, because it is read again after m_start has been written.
void vekLine::PlaceAbout(const vekCoordinate& mid, const vekVector& direction, double length)
{
    mid.OffsetAlong(direction, -length / 2.0, m_start);
    mid.OffsetAlong(direction, length / 2.0, m_end);
}

bool vekLine::SetFromPoints(const vekCoordinate& start, const vekCoordinate& end, const vekVPoint& currentAndPlane,
                            bool flip, int side)
{
    m_start = start;
    m_end = end;
    m_width = 0.0;
    return TakePlane(currentAndPlane, flip, side);
}

// Takes the width as a magnitude and stores it negated; the sign later tells Scale which setter to
// use.
bool vekLine::SetCentredNegative(const vekCoordinate& mid, const vekVector& direction,
                                 const vekVPoint& currentAndPlane, double length, double widthValue, bool flip,
                                 int side, bool firstOption, bool secondOption)
{
    PlaceAbout(mid, direction, length);
    m_width = -widthValue;
    m_firstOption = firstOption;
    m_secondOption = secondOption;
    return TakePlane(currentAndPlane, flip, side);
}

bool vekLine::SetCentred(const vekCoordinate& mid, const vekVector& direction, const vekVPoint& currentAndPlane,
                         double length, double width, bool flip, int side)
{
    PlaceAbout(mid, direction, length);
    m_width = width;
    return TakePlane(currentAndPlane, flip, side);
}

void vekLine::SetPlaneVector(const vekVector& vector)
{
    m_planeVector = vector;
    UpdateSide();
}

// Chooses the side by whether the plane vector agrees with normal x direction. The normal already
// depends on the present side and flip flag, so set those first. Direction (1, 0, 0), plane (0, 0,
// 1), side 0 and no flip give normal (0, -1, 0) and product (0, 0, 1), so side 0 stays.
void vekLine::UpdateSide()
{
    const vekVector direction = GetDirection();
    if (!direction.IsValid())
        return;
    const vekVector s = GetSurfaceNormal();
    vekVector t;
    s.CrossProduct(direction, t);
    m_side = m_planeVector.HasSameSense(t) ? 0 : 1;
}

void vekLine::SetNegatedWidth(double x)
{
    m_width = -x;
    m_halfWidth = -x / 2.0;
}

bool vekLine::HasNoWidth() const
{
    return vekIsWithin(m_width, vekZERO_VALUE);
}

void vekLine::SetFlip(bool flip)
{
    m_flip = flip;
    // Without a width the side is swapped on each call, even when the flag keeps its value. When
    // the flag does change, the two reversals cancel and the surface normal stays.
    if (HasNoWidth())
        m_side = m_side == 1 ? 0 : 1;
}

vekCoordinate vekLine::GetMidPoint() const
{
    vekCoordinate mid;
    m_start.GetMidpoint(m_end, mid);
    return mid;
}

vekVector vekLine::GetDirection() const
{
    vekVector direction;
    // A line without length answers a zero vector, which callers detect with IsValid.
    if (!m_start.GetVectorTo(m_end, direction))
        direction.Set(0.0, 0.0, 0.0);
    return direction;
}

vekVector vekLine::GetSurfaceNormal() const
{
    const vekVector direction = GetDirection();
    // With no direction to work from, the last computed normal is answered again.
    if (!direction.IsValid())
        return m_surfaceNormal;
    vekVector n(m_planeVector);
    if (m_flip)
        n.Reverse();
    direction.CrossProduct(n, m_surfaceNormal);
    if (m_side == 1)
        m_surfaceNormal.Reverse();
    return m_surfaceNormal;
}

vekVPoint vekLine::GetCurrentVPoint() const
{
    return vekVPoint(m_current, m_planeVector);
}

void vekLine::SwapCurrentAndEnd()
{
    const vekCoordinate current(m_current);
    m_current = m_end;
    m_end = current;
}

// Moves both end points and keeps direction and length; the current point stays where it is.
void vekLine::SetMidPoint(const vekCoordinate& mid)
{
    PlaceAbout(mid, GetDirection(), GetLength());
}

void vekLine::SetDirection(const vekVector& direction)
{
    vekVector d(direction);
    // Keeps the line in its plane: with plane vector (0, 0, 1), a direction (1, 0, 1) leaves the
    // line along X.
    d.MakeOrthogonalTo(m_planeVector);
    PlaceAbout(GetMidPoint(), d, GetLength());
}

void vekLine::SetLength(double length)
{
    PlaceAbout(GetMidPoint(), GetDirection(), length);
}

void vekLine::AddEndPoints(vekVPointCO& list) const
{
    const vekVector normal = GetSurfaceNormal();
    list.Add(vekVPoint(m_start, normal));
    list.Add(vekVPoint(m_end, normal));
}

bool vekLine::GeneratePoints(vekVPointCO& list, double pitch, bool withoutEnd) const
{
    // Written as a negation so that a NaN pitch is refused too, before anything is added.
    if (!(pitch > 0.0))
        return false;
    const vekVector normal = GetSurfaceNormal();
    list.Add(vekVPoint(m_start, normal));
    const double q = GetLength() / pitch;
    bool clamped = false;
    const int n = ClampToIntReported(q, "vekLine", 571, &clamped);
    // Too many steps for an int: the list gets just the two end points, and false tells the caller
    // so.
    if (clamped)
    {
        list.Add(vekVPoint(m_end, normal));
        return false;
    }
    // Length 100 and pitch 30 give q = 3.33 and n = 3: the start, points at 30, 60 and 90, then
    // the end. A pitch not shorter than the line yields only the end points.
    if (q > 1.0)
    {
        const double step[3] = {(m_end.GetX() - m_start.GetX()) / q, (m_end.GetY() - m_start.GetY()) / q,
                                (m_end.GetZ() - m_start.GetZ()) / q};
        vekVPoint point(m_start, normal);
        vekCoordinate& p = point.GetPointRef();
        for (int i = 1; i <= n; ++i)
        {
            // Each point is computed from the start, so rounding errors do not add up along the
            // line.
            p.Set(m_start.GetX() + i * step[0], m_start.GetY() + i * step[1], m_start.GetZ() + i * step[2]);
            list.Add(point);
        }
        // When q is whole the last step already lands on the end, and adding it again would
        // duplicate the point.
        if (!vekIsWithin(q - n, vekZERO_VALUE) && !withoutEnd)
            list.Add(vekVPoint(m_end, normal));
    }
    else if (!withoutEnd)
        list.Add(vekVPoint(m_end, normal));
    return true;
}

void vekLine::Scale(double factor)
{
    vekCoordinate start(m_start);
    vekCoordinate end(m_end);
    start.Scale(factor);
    end.Scale(factor);
    m_current.Scale(factor);
    vekCoordinate mid;
    start.GetMidpoint(end, mid);
    const double length = start.Distance(end);
    vekVector direction;
    start.GetVectorTo(end, direction);
    const vekVPoint currentAndPlane(m_current, m_planeVector);
    // The sign of the width selects the setter that restores it: width -4 and factor 2 pass 8,
    // which is stored as -8.
    if (m_width > 0.0)
        SetCentred(mid, direction, currentAndPlane, length, factor * m_width, m_flip, m_side);
    else if (m_width < 0.0)
        SetCentredNegative(mid, direction, currentAndPlane, length, factor * -m_width, m_flip, m_side, true, true);
    else
        SetFromPoints(start, end, currentAndPlane, m_flip, m_side);
}
