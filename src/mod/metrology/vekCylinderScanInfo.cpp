/*
 * Derives the geometry of a helical scan from its stored axis, start point, swept angle, surface
 * angle and rise per turn. Projecting the start point onto the axis gives the radius and the
 * radial vector; tilting that vector by Sfa gives the surface vector. GetEndPoint combines these
 * with the total height, first shifting the start point and then turning it about the axis. Angles
 * are handled in radians except in GetEndPoint, which also works in degrees.
 */
#include "vekCylinderScanInfo.h"

#include "vekCone.h"
#include "vekGeometryConstants.h"
#include "vekRange.h"

#include <algorithm>
#include <cmath>

namespace {
bool Near(double a, double b)
{
    // A difference of exactly the limit still counts as near; a NaN never does.
    return std::fabs(a - b) <= vekZERO_VALUE;
}

// Length of one whole turn of a helix of this radius and rise.
double TurnLength(double radius, double pitch)
{
    // Unrolled, one turn is the hypotenuse of a right triangle: a circumference of 3 and a rise of
    // 4 give 5. Squaring makes the sign of the rise irrelevant.
    const double circumference = vekTWO_PI * radius;
    return std::sqrt(circumference * circumference + pitch * pitch);
}

// The degrees brought into [0, limit].
double Wrap(double degrees, double limit)
{
    // fmod keeps the sign of its first argument, so -90 with limit 360 stays -90 and needs the
    // limit added to become 270.
    double wrapped = std::fmod(degrees, limit);
    if (wrapped < 0.0)
        wrapped += limit;
    return wrapped;
}
} // namespace

vekCylinderScanInfo::vekCylinderScanInfo() = default;

vekCylinderScanInfo::vekCylinderScanInfo(const vekVPoint& centreAxis, const vekCoordinate& startPoint,
                                         const vekAngle& delta, const vekAngle& sfa, const vekAngle& stepW,
                                         double helicalPitch, bool do5AxisScan, const vekAngle& sfaThreshold,
                                         int scanSpeed)
    : m_centreAxis(centreAxis), m_startPoint(startPoint), m_delta(delta), m_sfa(sfa), m_stepW(stepW),
      m_helicalPitch(helicalPitch), m_do5AxisScan(do5AxisScan), m_scanSpeed(scanSpeed), m_sfaThreshold(sfaThreshold)
{
}

// Copy construction takes the tag and error through the base, whereas Assign and operator= go
// through CopyFields alone and leave the target's own tag and error in place.
vekCylinderScanInfo::vekCylinderScanInfo(const vekCylinderScanInfo& other) : vekBaseInfo(other)
{
    CopyFields(other);
}

vekCylinderScanInfo vekCylinderScanInfo::Assign(const vekCylinderScanInfo& other)
{
    CopyFields(other);
    return *this;
}

vekCylinderScanInfo& vekCylinderScanInfo::operator=(const vekCylinderScanInfo& other)
{
    CopyFields(other);
    return *this;
}

vekCylinderScanInfo::~vekCylinderScanInfo() = default;

void vekCylinderScanInfo::CopyFields(const vekCylinderScanInfo& other)
{
    if (&other == this)
        return;
    // A new field must be added here as well, since the copy constructor, Assign and operator= all
    // depend on this list.
    m_centreAxis = other.m_centreAxis;
    m_startPoint = other.m_startPoint;
    m_delta = other.m_delta;
    m_sfa = other.m_sfa;
    m_stepW = other.m_stepW;
    m_helicalPitch = other.m_helicalPitch;
    m_do5AxisScan = other.m_do5AxisScan;
    m_scanSpeed = other.m_scanSpeed;
    m_sfaThreshold = other.m_sfaThreshold;
}

double vekCylinderScanInfo::GetTurns() const
{
    // The direction of the sweep is dropped: -3 pi radians give 1.5 turns, just as 3 pi do.
    return std::fabs(m_delta.GetRadians()) / vekTWO_PI;
}

double vekCylinderScanInfo::GetTotalHeight() const
{
    // The sign comes from the pitch alone, as the turns are never negative: a pitch of -2 over 1.5
    // turns gives -3.
    return m_helicalPitch * GetTurns();
}

double vekCylinderScanInfo::GetRadius() const
{
    vekCoordinate foot;
    // The projection returns the distance from the line; the foot point it also fills in is not
    // needed here.
    return m_startPoint.GetProjectionOntoLine(m_centreAxis.GetPoint(), m_centreAxis.GetVector(), foot);
}

double vekCylinderScanInfo::GetRadiusAt(double offset) const
{
    // With radius 10 and offset 1, an Sfa of 0 gives 11, 180 degrees gives 9, and 90 degrees
    // leaves the radius at 10.
    return GetRadius() + std::cos(m_sfa.GetRadians()) * offset;
}

vekVector vekCylinderScanInfo::GetRadialVector() const
{
    vekCoordinate foot;
    m_startPoint.GetProjectionOntoLine(m_centreAxis.GetPoint(), m_centreAxis.GetVector(), foot);
    vekVector radial;
    if (!foot.GetVectorTo(m_startPoint, radial))
        radial.Set(0.0, 0.0, 0.0);
    return radial;
}

vekVector vekCylinderScanInfo::GetSurfaceVector() const
{
    vekVector surface = GetRadialVector();
    vekVector normal;
    // The turn is about the normal to both axis and radial vector, so the result stays in the
    // plane of those two. If no such normal can be formed, the radial vector is returned unturned.
    if (m_centreAxis.GetVector().CrossProduct(surface, normal))
        surface.RotateAbout(normal, -m_sfa.GetRadians());
    return surface;
}

vekVector vekCylinderScanInfo::GetEndSurfaceVector() const
{
    vekVector surface = GetSurfaceVector();
    // A surface vector along the axis stays as it is.
    surface.RotateAbout(m_centreAxis.GetVector(), m_delta.GetRadians());
    return surface;
}

int vekCylinderScanInfo::GetSfaType() const
{
    const double t = m_sfaThreshold.GetRadians();
    const double sfa = m_sfa.GetRadians();
    // The inner band must be tested first because it lies within the wider range tested next. With
    // a threshold of 45 degrees, 180 is INNER, 90 is PLANE and 10 is OUTER.
    if (vekRange(vekPI - t, vekPI + t).IsInsideOrOn(sfa))
        return INNER;
    if (!vekRange(t, vekTWO_PI - t).IsInside(sfa))
        return OUTER;
    return PLANE;
}

double vekCylinderScanInfo::GetPointPitch(double offset) const
{
    // The step's share of a full turn scales the turn length: a quarter-turn step on a turn 40
    // long gives 10.
    return TurnLength(GetRadiusAt(offset), m_helicalPitch) * (m_stepW.GetRadians() / vekTWO_PI);
}

double vekCylinderScanInfo::GetHelixLength(double offset) const
{
    const double around = GetRadiusAt(offset) * m_delta.GetRadians();
    const double height = GetTotalHeight();
    // The offset changes only the way around, not the height; squaring removes the sign of Delta.
    return std::sqrt(around * around + height * height);
}

vekAngle vekCylinderScanInfo::GetStepForPointPitch(double pointPitch) const
{
    const double turn = TurnLength(GetRadiusAt(0.0), m_helicalPitch);
    // Guards the division below against a turn without length.
    if (turn <= vekZERO_VALUE)
        return vekAngle(1, 0.0);
    // Inverse of GetPointPitch at offset 0: a pitch of 10 on a turn 40 long gives pi / 2.
    return vekAngle(1, pointPitch * vekTWO_PI / turn);
}

vekCoordinate vekCylinderScanInfo::GetEndPoint(double offset) const
{
    const vekVector& axis = m_centreAxis.GetVector();
    const double height = GetTotalHeight();
    vekCoordinate end(m_startPoint);
    end.MoveAlong(axis, height);
    // Without height there is nothing to shift radially, so the end keeps the radius of the start.
    if (std::fabs(height) > vekZERO_VALUE)
    {
        const double s = Wrap(m_sfa.GetDegrees(), 360.0);
        double shift = 0.0;
        // On the quadrant limits the shift is 0; near 0, 180 and 360 the formulas below
        // would divide by or multiply with a vanishing or unbounded tangent.
        const bool onLimit = Near(s, 0.0) || Near(s, 90.0) || Near(s, 180.0) || Near(s, 270.0) || Near(s, 360.0);
        if (!onLimit)
        {
            const double e = Wrap(s, 90.0) * vekRADIANS_PER_DEGREE;
            // Both branches amount to height / tan(s): with height 1, s = 30 gives e = 30 and a
            // shift of about 1.73, while s = 120 gives e = 30 and about -0.58.
            if ((s > 0.0 && s < 90.0) || (s > 180.0 && s < 270.0))
                shift = height / std::tan(e);
            else
                shift = -height * std::tan(e);
            if (!std::isfinite(shift))
                shift = 0.0;
        }
        // Never past the axis.
        shift = std::max(shift, -GetRadius());
        end.MoveAlong(GetRadialVector(), shift);
    }
    // The offset is applied along the surface vector at the start, before the turn, so that the
    // rotation carries it round with the point. RotateAboutLine is given degrees here, unlike the
    // radians passed to RotateAbout.
    end.MoveAlong(GetSurfaceVector(), offset);
    end.RotateAboutLine(m_centreAxis.GetPoint(), axis, -m_delta.GetDegrees());
    return end;
}

vekCone vekCylinderScanInfo::GetCone() const
{
    // The two fixed angles are 0 and a full turn whatever the sweep; Delta enters only through the
    // direction flag and the total height.
    return vekCone(m_centreAxis, vekAngle(1, 0.0), vekAngle(1, vekTWO_PI), m_sfa, GetRadius(), GetRadialVector(),
                   !IsAntiClockwise(), GetTotalHeight());
}

bool vekCylinderScanInfo::operator==(const vekCylinderScanInfo& other) const
{
    // Derived values can differ when the stored ones are near: pitches 0.9e-9 apart pass their own
    // test, but over two turns the heights are 1.8e-9 apart and the scans unequal.
    bool equal = m_centreAxis == other.m_centreAxis;
    equal = (m_delta == other.m_delta) && equal;
    equal = Near(GetTotalHeight(), other.GetTotalHeight()) && equal;
    equal = Near(m_helicalPitch, other.m_helicalPitch) && equal;
    equal = (IsAntiClockwise() == other.IsAntiClockwise()) && equal;
    equal = (IsInner() == other.IsInner()) && equal;
    equal = (GetRadialVector() == other.GetRadialVector()) && equal;
    equal = Near(GetRadius(), other.GetRadius()) && equal;
    equal = Near(GetTurns(), other.GetTurns()) && equal;
    equal = (m_scanSpeed == other.m_scanSpeed) && equal;
    equal = (m_sfa == other.m_sfa) && equal;
    equal = (m_sfaThreshold == other.m_sfaThreshold) && equal;
    equal = (GetSfaType() == other.GetSfaType()) && equal;
    equal = (m_startPoint == other.m_startPoint) && equal;
    equal = (m_stepW == other.m_stepW) && equal;
    equal = (GetSurfaceVector() == other.GetSurfaceVector()) && equal;
    equal = (m_do5AxisScan == other.m_do5AxisScan) && equal;
    return equal;
}
