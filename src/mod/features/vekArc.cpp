/*
 * Keeps an arc as centre, axis, in-plane direction, radius and two angles in radians, and samples
 * it into points with surface normals. Angles count from the direction towards axis x direction, a
 * frame that CircleFrame builds for single points, circles, helices and cone grids alike. The free
 * functions at the end settle what a span or a full turn is, and the generators rely on them.
 * Setters such as SetRadius call ClearPoints, since points made from the old geometry no longer
 * fit.
 */
#include "vekArc.h"

#include "vekAngle.h"
#include "vekCastError.h"
#include "vekClassInfo.h"
#include "vekCoordinateSystem.h"
#include "vekGeometryConstants.h"
#include "vekMaths.h"
#include "vekMemberTableEntry.h"
#include "vekVPoint.h"

#include <cmath>

namespace {

// 5 degrees: an axis this close to +X or -X takes Y as the reference of its direction.
constexpr double NEAR_AXIS_ANGLE = 0.0872664625997164739;

// The in-plane frame of a circle: unit direction u and unit (axis x direction) v.
struct CircleFrame
{
    double u[3] = {0.0, 0.0, 0.0};
    double v[3] = {0.0, 0.0, 0.0};
    double a[3] = {0.0, 0.0, 0.0}; // unit axis
    // u and v are unit vectors (always orthogonal then); otherwise radial vectors made of
    // them need normalising.
    bool unit = false;
    // u and v are also orthogonal to the axis: radial +- axis x slope has the length
    // sqrt(1 + slope^2) at every angle.
    bool orthonormal = false;

    // Normalises copies of the inputs, so the arc may hold vectors of any length. The direction is
    // not squared up to the axis here; the two flags tell the generators how far the frame can be
    // relied on.
    CircleFrame(const vekVector& axis, const vekVector& direction)
    {
        vekVector unitAxis(axis);
        unitAxis.Normalise();
        vekVector unitDirection(direction);
        unit = unitDirection.Normalise();
        vekVector across;
        // A direction parallel to the axis spans no plane. With v at zero the radial shrinks to u
        // times the cosine, and the cleared flag makes the generators normalise it.
        if (!axis.CrossProduct(direction, across))
        {
            across.Set(0.0, 0.0, 0.0);
            unit = false;
        }
        for (int n = 0; n < 3; ++n)
        {
            u[n] = unitDirection[n];
            v[n] = across[n];
            a[n] = unitAxis[n];
        }
        // SetDirection accepts a slanted direction, so squareness is measured. The axis length is
        // tested as well because an axis of no length cannot be normalised.
        orthonormal = unit && std::fabs(u[0] * a[0] + u[1] * a[1] + u[2] * a[2]) <= 1e-12 &&
                      std::fabs(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] - 1.0) <= 1e-12;
    }
};

// The angle wrapped into [0, 2pi); values that are not finite are kept.
double WrapBelowTwoPi(double angle)
{
    // Infinity would never leave the loops below, as subtracting a turn does not change it.
    if (!std::isfinite(angle))
        return angle;
    // Whole turns are taken off at once only where a loop would take long.
    if (std::fabs(angle) > 1e6)
        angle = std::fmod(angle, vekTWO_PI);
    while (angle >= vekTWO_PI)
        angle -= vekTWO_PI;
    // fmod keeps the sign, so a large negative angle is still negative here and gains a turn;
    // -pi/2 becomes 3pi/2.
    while (angle < 0.0)
        angle += vekTWO_PI;
    return angle;
}

// v = unit(scale x n); a product within 1e-9 of no length is kept as it is. Inline for the
// generators' inner loops.
inline void SetUnit(vekVector& v, const double n[3], double scale)
{
    const double i = n[0] * scale;
    const double j = n[1] * scale;
    const double k = n[2] * scale;
    const double length = std::sqrt(i * i + j * j + k * k);
    // Guards the division below against a vector of no length.
    if (length <= vekZERO_VALUE)
    {
        v.Set(i, j, k);
        return;
    }
    const double inverse = 1.0 / length;
    v.Set(i * inverse, j * inverse, k * inverse);
}

// Expects an angle already wrapped below 2pi. Between pi/2 and 3pi/2 the side is 0, for which the
// generators point the normals at the axis; exactly on either limit it is 2, otherwise 1.
int MaterialSideOf(double surfaceAngle)
{
    if (surfaceAngle > vekHALF_PI && surfaceAngle < vekTHREE_HALF_PI)
        return 0;
    if (surfaceAngle == vekHALF_PI || surfaceAngle == vekTHREE_HALF_PI)
        return 2;
    return 1;
}

} // namespace

const vekClassInfo vekArc::s_classInfo("vekArc", &vekArc::CreateDefault);

// The table is handed out as a bare pointer without a count, so vekMemberEnd must stay last. The
// generated points are not listed in it.
const vekMemberTableEntry vekArc::s_memberTable[] = {
    vekMemberBool<&vekArc::m_circle>("Circle"),
    vekMemberInt<&vekArc::m_materialSide>("MaterialSide"),
    vekMemberBool<&vekArc::m_reverse>("Reverse"),
    vekMemberObject<&vekArc::m_center>("Center"),
    vekMemberObject<&vekArc::m_axis>("Axis"),
    vekMemberObject<&vekArc::m_direction>("Direction"),
    vekMemberDouble<&vekArc::m_radius>("Radius"),
    vekMemberDouble<&vekArc::m_startAngle>("StartAngle"),
    vekMemberDouble<&vekArc::m_endAngle>("EndAngle"),
    vekMemberDouble<&vekArc::m_surfaceAngle>("SurfaceAngle"),
    vekMemberEnd(),
};

// The new arc belongs to the caller.
vekClassBase* vekArc::CreateDefault()
{
    return new vekArc();
}

const vekMemberTableEntry* vekArc::GetMemberTable() const
{
    return s_memberTable;
}

const vekMemberTableEntry* vekArc::GetArcMemberTable()
{
    return s_memberTable;
}

const vekClassInfo* vekArc::GetClassInfo() const
{
    return &s_classInfo;
}

// The default is a full turn about Z starting at X; surface angle pi makes the material side 0.
vekArc::vekArc() : m_axis(0.0, 0.0, 1.0), m_direction(1.0, 0.0, 0.0), m_endAngle(vekTWO_PI)
{
    SetSurfaceAngle(vekPI);
}

// Derives the in-plane direction from the axis, so the caller need not know where angle 0 lies.
vekArc::vekArc(const vekVPoint& centreAndAxis, const vekAngle& start, const vekAngle& end, const vekAngle& surface,
               double radius)
    : vekArc(centreAndAxis, start, end, surface, radius, DirectionFromAxis(centreAndAxis.GetVector()), false)
{
}

// The circle flag follows from the angles, and equal start and end angles count as a full turn.
vekArc::vekArc(const vekVPoint& centreAndAxis, const vekAngle& start, const vekAngle& end, const vekAngle& surface,
               double radius, const vekVector& direction, bool reverse)
    : m_circle(IsFullTurn(start.GetRadians(), end.GetRadians()))
    , m_reverse(reverse)
    , m_center(centreAndAxis.GetPoint())
    , m_axis(centreAndAxis.GetVector())
    , m_direction(direction)
    , m_radius(radius)
    , m_startAngle(start.GetRadians())
    , m_endAngle(end.GetRadians())
{
    SetSurfaceAngle(surface.GetRadians());
}

vekArc::vekArc(const vekArc& other) : vekClassBase(other), vekFeature(other), m_endAngle(vekTWO_PI)
{
    Copy(other);
}

vekArc& vekArc::operator=(const vekArc& other)
{
    // Copy clears the points, so assigning an arc to itself would lose them without this test.
    if (this != &other)
        Copy(other);
    return *this;
}

vekArc::~vekArc() = default;

// Angles and vectors do not depend on size and stay. A negative factor makes the radius negative,
// which CircleGenerator allows for in its normals.
void vekArc::Scale(double factor)
{
    m_center.Scale(factor);
    m_radius *= factor;
    ClearPoints();
}

// Sets the flag alone; the angles stay, and IsFullCircle goes by the angles.
void vekArc::SetCircle(bool circle)
{
    m_circle = circle;
    ClearPoints();
}

// Stores one standard angle for the side, chosen so that MaterialSideOf gives back 0, 1 or 2: pi
// for 0, zero for 1 and pi/2 for 2.
void vekArc::SetMaterialSide(int side)
{
    m_materialSide = side;
    m_surfaceAngle = side == 0 ? vekPI : side == 1 ? 0.0 : vekHALF_PI;
    ClearPoints();
}

// Wrapping must come before the side is chosen, because MaterialSideOf knows only one turn: -pi
// becomes pi and so side 0.
void vekArc::SetSurfaceAngle(double angle)
{
    m_surfaceAngle = WrapBelowTwoPi(angle);
    m_materialSide = MaterialSideOf(m_surfaceAngle);
}

// Sets the flag and restates the angles as the mode asks. In degrees, 0 to 90 becomes 0 to 270 in
// mode 1, 90 to 0 in mode 2 and 0 to -90 in mode 3; other modes keep the angles.
void vekArc::SetReverse(bool reverse, int mode)
{
    // Without a change of the flag the angles must stay, or a repeated call would mirror them
    // again.
    if (reverse == m_reverse)
        return;
    const double start = m_startAngle;
    const double end = m_endAngle;
    const bool full = std::fabs(end - start) >= vekTWO_PI;
    double s = -start;
    double e;
    if (end > start)
        e = full ? -start - vekTWO_PI : vekTWO_PI - end;
    else
        e = full ? -start + vekTWO_PI : -end - vekTWO_PI;

    if (mode == 2)
    {
        s = end;
        e = start;
    }
    else if (mode == 3)
    {
        // Sends the mirrored sweep the other way round. A full circle has to pass its start to do
        // so and moves by two turns, from -360 to 360 degrees.
        const double shift = e > s ? -vekTWO_PI : vekTWO_PI;
        e += full ? 2.0 * shift : shift;
    }
    else if (mode != 1)
    {
        s = start;
        e = end;
    }

    // Moving both angles by one turn brings the end back into range and keeps the sweep: 180 to
    // 450 degrees becomes -180 to 90.
    if (e > vekTWO_PI)
    {
        s -= vekTWO_PI;
        e -= vekTWO_PI;
    }
    if (e < -vekTWO_PI)
    {
        s += vekTWO_PI;
        e += vekTWO_PI;
    }
    SetAngles(s, e);
    m_reverse = reverse;
    ClearPoints();
}

void vekArc::SetCenter(const vekCoordinate& centre)
{
    m_center = centre;
    ClearPoints();
}

// Replaces the direction too, since the old one need not be square to the new axis. A direction of
// the caller's own must therefore be set after the axis.
void vekArc::SetAxis(const vekVector& axis)
{
    m_axis = axis;
    m_direction = DirectionFromAxis(axis);
    ClearPoints();
}

void vekArc::SetDirection(const vekVector& direction)
{
    m_direction = direction;
    ClearPoints();
}

// A direction along the axis has no part in the arc's plane and cannot mark angle 0.
bool vekArc::HasDirection() const
{
    return m_direction.IsValid() && !m_direction.IsParallel(m_axis);
}

void vekArc::SetRadius(double radius)
{
    m_radius = radius;
    ClearPoints();
}

void vekArc::SetAngles(double start, double end)
{
    m_startAngle = start;
    m_endAngle = end;
    ClearPoints();
}

bool vekArc::IsFullCircle() const
{
    return IsFullTurn(m_startAngle, m_endAngle);
}

// The point is centre + radius x (u cos + v sin). With axis Z, direction X and radius 2, angle
// pi/2 lies 2 along Y from the centre.
void vekArc::PointAt(double angle, vekCoordinate& point) const
{
    const CircleFrame frame(m_axis, m_direction);
    const double c = m_radius * std::cos(angle);
    const double s = m_radius * std::sin(angle);
    point.Set(m_center.GetX() + frame.u[0] * c + frame.v[0] * s, m_center.GetY() + frame.u[1] * c + frame.v[1] * s,
              m_center.GetZ() + frame.u[2] * c + frame.v[2] * s);
}

void vekArc::StartPoint(vekCoordinate& point) const
{
    PointAt(m_startAngle, point);
}

void vekArc::EndPoint(vekCoordinate& point) const
{
    PointAt(m_endAngle, point);
}

// The foot lies on the axis at the point's own height, so the vector from it is square to the
// axis.
void vekArc::RadialFrom(const vekCoordinate& point, vekVPoint& out) const
{
    vekCoordinate foot;
    point.GetProjectionOntoLine(m_center, m_axis, foot);
    vekVector radial;
    foot.GetVectorTo(point, radial);
    out = vekVPoint(foot, radial);
}

// The direction turns together with the axis, which keeps the angles valid in the new system.
void vekArc::Transform(const vekCoordinateSystem& system, bool into)
{
    if (into)
    {
        system.PointToCsy(m_center);
        system.VectorToCsy(m_axis);
        system.VectorToCsy(m_direction);
    }
    else
    {
        system.PointFromCsy(m_center);
        system.VectorFromCsy(m_axis);
        system.VectorFromCsy(m_direction);
    }
    ClearPoints();
}

void vekArc::Copy(const vekArc& source)
{
    m_center = source.m_center;
    m_axis = source.m_axis;
    m_direction = source.m_direction;
    SetRadius(source.m_radius);
    m_startAngle = source.m_startAngle;
    m_endAngle = source.m_endAngle;
    m_circle = source.m_circle;
    m_reverse = source.m_reverse;
    // Sets the surface angle as well, to the standard one of the side: a source at 3.0 radians
    // with side 0 arrives as pi.
    SetMaterialSide(source.m_materialSide);
}

// Angles are compared as numbers, so 0 to 2pi differs from -2pi to 0. The circle flag, the exact
// surface angle and the points do not count.
bool vekArc::Equals(const vekArc& other) const
{
    return m_center == other.m_center && m_axis == other.m_axis && m_direction == other.m_direction &&
           vekIsWithin(m_radius - other.m_radius, vekZERO_VALUE) &&
           vekIsWithin(m_startAngle - other.m_startAngle, vekZERO_VALUE) &&
           vekIsWithin(m_endAngle - other.m_endAngle, vekZERO_VALUE) && m_reverse == other.m_reverse &&
           m_materialSide == other.m_materialSide;
}

// A list set here is also what GetInteriorPoints returns, as long as it is not empty.
void vekArc::SetPointList(const vekVPointCO& points)
{
    m_points = points;
}

vekVPointCO& vekArc::GeneratePoints(int count)
{
    if (count == -1)
    {
        // 80 points per pi of span; the span lies within [-2pi, 2pi].
        count = static_cast<int>(AngularSpan(m_startAngle, m_endAngle) / vekPI * 2.0 * 40.0);
    }
    if (count < 3)
        count = 3;
    const bool full = std::fabs(vekTWO_PI - std::fabs(m_endAngle - m_startAngle)) <= vekZERO_VALUE;
    CircleGenerator(m_points, m_center, m_radius, m_axis, m_direction, full, m_materialSide, m_startAngle, m_endAngle,
                    count, false);
    return m_points;
}

vekVPointCO& vekArc::GeneratePointsByStep(double step)
{
    // Written as a negation so that a step that is not a number is turned away like zero or a
    // negative one.
    if (!(step > 0.0))
        return m_points;
    const double span = AngularSpan(m_startAngle, m_endAngle);
    bool clamped = false;
    // Rounds the arc length over the step to the nearest count: a quarter arc of radius 10 with
    // step 2 has length 15.7 and gets 8 points. If the count does not fit an int, no points are
    // made.
    int count = ClampToIntReported(std::floor(span * m_radius / step + 0.5), "vekArc", __LINE__, &clamped);
    if (clamped)
        return m_points;
    return GeneratePoints(count < 3 ? 3 : count);
}

vekVPointCO& vekArc::GeneratePointsByDeviation(double deviation)
{
    if (deviation > m_radius)
        deviation = m_radius;
    // The arc length whose chord leaves the circle by the deviation: radius 10 and deviation 0.1
    // give about 2.83, or 22 points on a full circle. Zero gives step 0 and a negative deviation
    // no number; GeneratePointsByStep turns both away.
    const double step = 2.0 * m_radius * std::acos((m_radius - deviation) / m_radius);
    return GeneratePointsByStep(step);
}

vekVPointCO& vekArc::GetInteriorPoints(int count)
{
    // Points already present are returned whatever count was asked for.
    if (m_points.GetCount() != 0)
        return m_points;
    // The single default point falls halfway along the arc.
    if (count == -1)
        count = 1;
    CircleGenerator(m_points, m_center, m_radius, m_axis, m_direction, m_circle, m_materialSide, m_startAngle,
                    m_endAngle, count, true);
    return m_points;
}

vekVPoint vekArc::FirstPoint()
{
    GeneratePoints(-1);
    return m_points.Get(0);
}

void vekArc::GenerateHelixPoints(const vekCoordinate& centre, double h0, double r0, double h1, double r1,
                                 const vekVector& axis, const vekVector& direction, bool, int materialSide,
                                 double start, double end, double turns, int count, bool reverseOrder, bool negate)
{
    // Existing points are neither replaced nor extended, so they must be cleared before a new
    // helix is made.
    if (m_points.GetCount() != 0 || count < 1)
        return;
    double span = AngularSpan(start, end);
    double first = start;
    double sense = 1.0;
    // The exact comparison works for coinciding angles because AngularSpan then returns the
    // constant itself. A partial arc ignores the turns.
    if (std::fabs(span) == vekTWO_PI)
        span *= turns;
    else
    {
        first = -start;
        if (start > end)
            sense = -1.0;
    }
    if (negate)
        span = -span;

    // A single point would divide by zero; it then sits on the circle at h1.
    const double intervals = count > 1 ? static_cast<double>(count - 1) : 1.0;
    const double heightStep = (h1 - h0) / intervals;
    const double radiusStep = (r0 - r1) / intervals;
    const double angleStep = sense * span / intervals;
    // d(radius)/d(height) of the cone through both circles: the normal through a point of
    // radius r meets the axis r times this further along it.
    const double slope = std::fabs(h1 - h0) <= vekZERO_VALUE ? 0.0 : (r1 - r0) / (h1 - h0);
    const CircleFrame frame(axis, direction);
    const double outwards = materialSide == 0 ? -1.0 : 1.0;

    // In an orthonormal frame every normal has one length, taken out once.
    const double normalScale = outwards / std::sqrt(1.0 + slope * slope);

    vekVPoint point;
    vekCoordinate& p = point.GetPointRef();
    vekVector& v = point.GetVectorRef();
    for (int i = 0; i < count; ++i)
    {
        // Runs from h1 and r1 to h0 and r0: heights 0 and 10 with 5 points give 10, 7.5, 5, 2.5
        // and 0. Working from the index keeps rounding from adding up.
        const double height = h1 - i * heightStep;
        const double radius = r1 + i * radiusStep;
        const double angle = first + i * angleStep;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        double normal[3];
        for (int n = 0; n < 3; ++n)
        {
            const double radial = frame.u[n] * c + frame.v[n] * s;
            p[n] = centre[n] + frame.a[n] * height + radial * radius;
            // Tilts the radial square to the cone's side. If the radius falls from 5 to 0 over
            // height 10, the slope is -0.5 and the normal leans 0.5 along the axis.
            normal[n] = radial - frame.a[n] * slope;
        }
        if (frame.orthonormal)
            v.Set(normal[0] * normalScale, normal[1] * normalScale, normal[2] * normalScale);
        else
            SetUnit(v, normal, outwards);
        m_points.Add(point);
    }
    if (reverseOrder)
        m_points.ReverseOrder();
}

void vekArc::GenerateConeGrid(const vekCoordinate& centre, double hb, double rb, double ht, double rt,
                              const vekVector& axis, const vekVector& direction, bool, int materialSide, double start,
                              double end, int lines, int pointsPerLine)
{
    if (m_points.GetCount() != 0 || lines < 1 || pointsPerLine < 1)
        return;
    const double span = AngularSpan(start, end);
    double angleStep = 0.0;
    // A full turn is shared among all lines so that the last does not repeat the first: 4 lines
    // lie 90 degrees apart. On an open arc of 90 degrees they lie 30 apart and include both ends.
    if (IsFullTurn(start, end))
        angleStep = span / lines;
    else if (lines > 1)
        angleStep = span / (lines - 1);
    if (start > end)
        angleStep = -angleStep;

    const double slope = std::fabs(ht - hb) <= vekZERO_VALUE ? 0.0 : (rt - rb) / (ht - hb);
    const CircleFrame frame(axis, direction);
    const double outwards = materialSide == 0 ? -1.0 : 1.0;
    const double intervals = pointsPerLine > 1 ? static_cast<double>(pointsPerLine - 1) : 1.0;

    vekVPoint point;
    for (int j = 0; j < lines; ++j)
    {
        const double angle = start + j * angleStep;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        double top[3];
        double bottom[3];
        double normal[3];
        for (int n = 0; n < 3; ++n)
        {
            const double radial = frame.u[n] * c + frame.v[n] * s;
            top[n] = centre[n] + frame.a[n] * ht + radial * rt;
            bottom[n] = centre[n] + frame.a[n] * hb + radial * rb;
            normal[n] = radial - frame.a[n] * slope;
        }
        // The normal does not change along a straight line of the cone, so it is set once per
        // line.
        SetUnit(point.GetVectorRef(), normal, outwards);
        // Even lines run from the top circle down, odd lines back up.
        const double* from = (j % 2 == 0) ? top : bottom;
        const double* to = (j % 2 == 0) ? bottom : top;
        for (int k = 0; k < pointsPerLine; ++k)
        {
            // A line of one point keeps t at 0 and holds just its starting end, top on even lines
            // and bottom on odd ones.
            const double t = k / intervals;
            point.GetPointRef().Set(from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t,
                                    from[2] + (to[2] - from[2]) * t);
            m_points.Add(point);
        }
    }
}

double AngularSpan(double a, double b)
{
    const double span = vekMaths::AngleDifference(a, b, a < b);
    // No difference is read as a whole turn, whose sign follows the end angle, so callers never
    // divide a zero span among their points.
    if (vekIsWithin(span, vekZERO_VALUE))
        return b < 0.0 ? -vekTWO_PI : vekTWO_PI;
    return span;
}

// Tests for a difference of one turn: mode 1 in radians with a fixed tolerance, other modes in
// degrees with the given one. At tolerance 1, 10 and 369.5 degrees pass.
bool AnglesCoincide(double a, double b, int mode, double tolerance)
{
    const double d = std::fabs(a - b);
    if (mode == 1)
        return std::fabs(vekTWO_PI - d) <= vekZERO_VALUE;
    return tolerance > std::fabs(360.0 - d);
}

bool IsFullTurn(double start, double end)
{
    // Several turns do not count: 0 to 4pi is not a full turn here.
    const double d = std::fabs(start - end);
    return d <= vekZERO_VALUE || std::fabs(vekTWO_PI - d) <= vekZERO_VALUE;
}

double ClampAngle(double a)
{
    // Limits the angle instead of wrapping it: 7 becomes 2pi, not 0.72.
    if (a > vekTWO_PI)
        return vekTWO_PI;
    if (a < -vekTWO_PI)
        return -vekTWO_PI;
    return a;
}

bool IsInternalAngle(const vekAngle& angle)
{
    const double a = angle.GetRadians();
    return a >= vekHALF_PI && a <= vekTHREE_HALF_PI;
}

// Takes the part of X that is square to the axis, through two cross products. Axis Z gives X; axis
// X falls back on Y and gives Y.
vekVector DirectionFromAxis(const vekVector& axis)
{
    vekVector direction(1.0, 0.0, 0.0);
    if (!axis.IsValid())
        return direction;
    const double angle = axis.AngleBetween(direction);
    // Close to the axis the cross product nearly vanishes and its direction would be unsteady.
    if (angle < NEAR_AXIS_ANGLE || std::fabs(vekPI - angle) < NEAR_AXIS_ANGLE)
        direction.Set(0.0, 1.0, 0.0);
    vekVector t;
    axis.CrossProduct(direction, t);
    vekVector result;
    t.CrossProduct(axis, result);
    return result;
}

void CircleGenerator(vekVPointCO& list, const vekCoordinate& centre, double radius, const vekVector& axis,
                     const vekVector& direction, bool full, int materialSide, double start, double end, int n,
                     bool interior)
{
    if (n < 1)
        return;
    const double span = AngularSpan(start, end);
    double step = span;
    // Interior points leave out both ends: two points on 90 degrees lie at 30 and 60. A full
    // circle leaves out the repeated start, while an open arc includes both ends. A single point
    // on an open arc lies at the start.
    if (interior)
        step = span / (n + 1);
    else if (full || std::fabs(std::fabs(span) - vekTWO_PI) <= vekZERO_VALUE)
        step = span / n;
    else if (n > 1)
        step = span / (n - 1);

    const CircleFrame frame(axis, direction);
    const double outwards = materialSide == 0 ? -1.0 : 1.0;
    // A negative radius puts the point on the far side of the centre, so the sign is turned to
    // keep the normal's sense relative to the axis.
    const double normalLength = radius < 0.0 ? -outwards : outwards;
    vekVPoint point;
    vekCoordinate& p = point.GetPointRef();
    vekVector& v = point.GetVectorRef();
    for (int i = 0; i < n; ++i)
    {
        const double angle = start + (interior ? i + 1 : i) * step;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const double ri = frame.u[0] * c + frame.v[0] * s;
        const double rj = frame.u[1] * c + frame.v[1] * s;
        const double rk = frame.u[2] * c + frame.v[2] * s;
        p.Set(centre.GetX() + ri * radius, centre.GetY() + rj * radius, centre.GetZ() + rk * radius);
        // With no radius the points all fall on the centre and get a zero vector, as no surface
        // direction exists.
        if (radius == 0.0)
            v.Set(0.0, 0.0, 0.0);
        else
        {
            v.Set(ri * normalLength, rj * normalLength, rk * normalLength);
            // In a unit frame the radial already has length 1, which spares a square root for each
            // point.
            if (!frame.unit)
                v.Normalise();
        }
        list.Add(point);
    }
}
