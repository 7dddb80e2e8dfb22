/*
 * Converts points and vectors between a parent space and a named local frame, and moves, turns,
 * composes, inverts and blends such frames. The rows of the matrix are the frame's axes in parent
 * coordinates and the origin is a parent point: going in subtracts the origin and multiplies by
 * the matrix, coming out multiplies by the transpose and adds the origin. The two undo each other
 * only while the axes have unit length and stand at right angles. Translate, RotateX, RotateY,
 * RotateZ and RotateAbout work in the frame's own axes, so their order matters, whereas
 * RotateAboutLine takes a line in parent coordinates.
 */
#include "vekCoordinateSystem.h"

#include "vekClassInfo.h"
#include "vekErrorMGR.h"
#include "vekEulerAngles.h"
#include "vekGeometryConstants.h"
#include "vekMemberTableEntry.h"
#include "vekUtils.h"
#include "vekVPoint.h"
#include "vekVector.h"

#include <cmath>

namespace {

// 5 degrees: a direction this close to +X or -X takes Y as the reference of its frame.
constexpr double COORDINATE_SYSTEM_NEAR_AXIS_ANGLE = 0.0872664625997164739;

void ReportBadOrder(const vekString& order)
{
    vekString message;
    message.Format(Translate("Invalid Euler angle order \"%s\": expected three of the letters X, Y and Z "
                             "and an optional frame letter")
                       .GetString(),
                   order.GetString());
    vekErrorMGR::Add(message);
}

// The Euler record for the order text; false, reported, for a text that names no order.
bool MakeEulerRecord(const vekString& order, vekEulerAngles& angles)
{
    if (angles.SetOrder(order))
        return true;
    ReportBadOrder(order);
    return false;
}

} // namespace

VEK_IMPLEMENT_CLASS_INFO(vekCoordinateSystem)
VEK_IMPLEMENT_MEMBER_TABLE(vekCoordinateSystem)

const vekMemberTableEntry vekCoordinateSystem::s_memberTable[] = {
    vekMemberString<&vekCoordinateSystem::m_name>("Name"),
    vekMemberObject<&vekCoordinateSystem::m_origin>("Origin"),
    vekMemberObject<&vekCoordinateSystem::m_matrix>("Matrix"),
    vekMemberString<&vekCoordinateSystem::m_defaultOrder>("DefaultOrder"),
    vekMemberEnd(),
};

vekCoordinateSystem::vekCoordinateSystem() : m_name("NOTSET"), m_defaultOrder("XYZr")
{
    m_matrix.SetUnit();
}

vekCoordinateSystem::vekCoordinateSystem(const vekString& name) : vekCoordinateSystem()
{
    m_name = name;
}

vekCoordinateSystem::vekCoordinateSystem(const vekCoordinateSystem& other)
    : vekClassBase(other)
    , m_name(other.m_name)
    , m_origin(other.m_origin)
    , m_matrix(other.m_matrix)
    , m_defaultOrder(other.m_defaultOrder)
{
}

vekCoordinateSystem::vekCoordinateSystem(const vekString& name, const vekCoordinateSystem& other)
    : vekCoordinateSystem(other)
{
    m_name = name;
}

vekCoordinateSystem& vekCoordinateSystem::operator=(const vekCoordinateSystem& other)
{
    Assign(other);
    return *this;
}

vekCoordinateSystem::~vekCoordinateSystem() = default;

void vekCoordinateSystem::Assign(const vekCoordinateSystem& other)
{
    m_name = other.m_name;
    m_origin = other.m_origin;
    m_matrix = other.m_matrix;
    m_defaultOrder = other.m_defaultOrder;
}

// The name and the default order count too, so two frames in the same place with different names
// are not equal.
bool vekCoordinateSystem::operator==(const vekCoordinateSystem& other) const
{
    return m_name == other.m_name && m_origin == other.m_origin && m_matrix == other.m_matrix &&
           m_defaultOrder == other.m_defaultOrder;
}

void vekCoordinateSystem::Reset()
{
    m_matrix.SetUnit();
    ResetOrigin();
}

bool vekCoordinateSystem::IsInvertible() const
{
    return m_matrix.IsInvertible();
}

void vekCoordinateSystem::SetFromAxes(const vekCoordinate& origin, const vekVector& x, const vekVector& y,
                                      const vekVector& z)
{
    m_origin.SetFrom(origin);
    m_matrix.SetFromAxes(x, y, z);
}

void vekCoordinateSystem::GetAxes(vekVector& x, vekVector& y, vekVector& z) const
{
    x.Set(m_matrix.Get(0, 0), m_matrix.Get(0, 1), m_matrix.Get(0, 2));
    y.Set(m_matrix.Get(1, 0), m_matrix.Get(1, 1), m_matrix.Get(1, 2));
    z.Set(m_matrix.Get(2, 0), m_matrix.Get(2, 1), m_matrix.Get(2, 2));
}

// The cross product of X and Y must point to the side of Z: with X = (1, 0, 0) and Y = (0, 1, 0),
// Z = (0, 0, 1) is right-handed and (0, 0, -1) is not. Parallel X and Y give no cross product and
// answer false.
bool vekCoordinateSystem::IsRightHanded() const
{
    vekVector x;
    vekVector y;
    vekVector z;
    GetAxes(x, y, z);
    vekVector xy;
    if (!x.CrossProduct(y, xy))
        return false;
    return xy.HasSameSense(z);
}

// Example: origin (10, 0, 0), X axis (0, 1, 0) and Y axis (-1, 0, 0). The parent point (10, 5, 0)
// becomes (0, 5, 0) after the subtraction and (5, 0, 0) in the frame.
void vekCoordinateSystem::PointToCsy(vekCoordinate& point) const
{
    const double x = point.GetX() - m_origin.GetX();
    const double y = point.GetY() - m_origin.GetY();
    const double z = point.GetZ() - m_origin.GetZ();
    const vekMatrix& r = m_matrix;
    point.Set(r.Get(0, 0) * x + r.Get(0, 1) * y + r.Get(0, 2) * z, r.Get(1, 0) * x + r.Get(1, 1) * y + r.Get(1, 2) * z,
              r.Get(2, 0) * x + r.Get(2, 1) * y + r.Get(2, 2) * z);
}

void vekCoordinateSystem::PointToCsyCopy(const vekCoordinate& point, vekCoordinate& out) const
{
    out = point;
    PointToCsy(out);
}

// A vector has no position, so the origin plays no part.
void vekCoordinateSystem::VectorToCsy(vekVector& vector) const
{
    m_matrix.TransformVector(vector);
}

void vekCoordinateSystem::VPointToCsy(vekVPoint& point) const
{
    PointToCsy(point.GetPointRef());
    VectorToCsy(point.GetVectorRef());
}

// Multiplies by the columns of the matrix, the transpose, before adding the origin. In the frame
// of the PointToCsy example, (5, 0, 0) goes back to (10, 5, 0).
void vekCoordinateSystem::PointFromCsy(vekCoordinate& point) const
{
    const double x = point.GetX();
    const double y = point.GetY();
    const double z = point.GetZ();
    const vekMatrix& r = m_matrix;
    point.Set(r.Get(0, 0) * x + r.Get(1, 0) * y + r.Get(2, 0) * z + m_origin.GetX(),
              r.Get(0, 1) * x + r.Get(1, 1) * y + r.Get(2, 1) * z + m_origin.GetY(),
              r.Get(0, 2) * x + r.Get(1, 2) * y + r.Get(2, 2) * z + m_origin.GetZ());
}

void vekCoordinateSystem::PointFromCsyCopy(const vekCoordinate& point, vekCoordinate& out) const
{
    out = point;
    PointFromCsy(out);
}

void vekCoordinateSystem::VectorFromCsy(vekVector& vector) const
{
    m_matrix.TransformVectorTransposed(vector);
}

void vekCoordinateSystem::VPointFromCsy(vekVPoint& point) const
{
    PointFromCsy(point.GetPointRef());
    VectorFromCsy(point.GetVectorRef());
}

// The offset is given along the frame's own axes and turned into the parent before it is added:
// with the X axis at (0, 1, 0), an offset of (5, 0, 0) moves the origin by (0, 5, 0).
void vekCoordinateSystem::Translate(const vekCoordinate& offset)
{
    vekVector along(offset.GetX(), offset.GetY(), offset.GetZ());
    m_matrix.TransformVectorTransposed(along);
    m_origin.Set(m_origin.GetX() + along.GetI(), m_origin.GetY() + along.GetJ(), m_origin.GetZ() + along.GetK());
}

void vekCoordinateSystem::TranslateX(double d)
{
    Translate(vekCoordinate(d, 0.0, 0.0));
}

void vekCoordinateSystem::TranslateY(double d)
{
    Translate(vekCoordinate(0.0, d, 0.0));
}

void vekCoordinateSystem::TranslateZ(double d)
{
    Translate(vekCoordinate(0.0, 0.0, d));
}

// The step multiplies from the left and so mixes the rows, which are the axes; the turn is
// therefore about the frame's own X axis, and the origin stays.
void vekCoordinateSystem::RotateX(double degrees)
{
    vekMatrix step;
    step.SetRotationX(degrees);
    PreMultiplyRotation(step);
}

void vekCoordinateSystem::RotateY(double degrees)
{
    vekMatrix step;
    step.SetRotationY(degrees);
    PreMultiplyRotation(step);
}

void vekCoordinateSystem::RotateZ(double degrees)
{
    vekMatrix step;
    step.SetRotationZ(degrees);
    PreMultiplyRotation(step);
}

// The axis is read in the frame's own coordinates, for the same reason as in RotateX.
void vekCoordinateSystem::RotateAbout(const vekVector& axis, double degrees)
{
    vekMatrix step;
    step.SetRotationAbout(axis, degrees);
    PreMultiplyRotation(step);
}

// Makes the direction, given in the frame's own coordinates, the new Z axis. Y is square to the
// direction and the reference, and X completes the frame. For (0, 0, 1) this gives Y = (0, 1, 0)
// and X = (1, 0, 0), so nothing turns.
void vekCoordinateSystem::RotateToDirection(const vekVector& direction)
{
    vekVector unit(direction);
    unit.Normalise();
    vekVector reference(1.0, 0.0, 0.0);
    const double angle = unit.AngleBetween(reference);
    // A reference almost parallel to the direction would leave a cross product too short to fix Y,
    // so both ends of the X axis are tested.
    if (angle < COORDINATE_SYSTEM_NEAR_AXIS_ANGLE || vekPI - angle < COORDINATE_SYSTEM_NEAR_AXIS_ANGLE)
        reference.Set(0.0, 1.0, 0.0);
    vekVector y;
    direction.CrossProduct(reference, y);
    vekVector x;
    y.CrossProduct(direction, x);
    vekMatrix step;
    step.SetFromAxes(x, y, direction);
    ApplyTransform(step);
}

void vekCoordinateSystem::ApplyTransform(const vekMatrix& m)
{
    // The shift comes first because Translate uses the current matrix; after the rotation it would
    // be laid along the turned axes.
    Translate(vekCoordinate(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3)));
    PreMultiplyRotation(m);
}

// Unlike ApplyTransform, this moves the origin by the negated translation turned back by m's own
// rotation. On a unit frame at the origin, PointToCsy then does what m does: a pure shift of (5,
// 0, 0) puts the origin at (-5, 0, 0), so the parent's origin reads (5, 0, 0).
void vekCoordinateSystem::ApplyMatrix(const vekMatrix& m)
{
    PreMultiplyRotation(m);
    vekMatrix rotation(m);
    // Only the rotation is to be inverted; the translation enters separately through shift.
    rotation.SetTranslation(0.0, 0.0, 0.0);
    if (!rotation.InvertRotation(rotation))
        return;
    vekCoordinate shift(-m.Get(0, 3), -m.Get(1, 3), -m.Get(2, 3));
    rotation.TransformPoint(shift);
    m_origin.Add(shift);
}

void vekCoordinateSystem::RotateAboutLine(const vekVPoint& line, double degrees)
{
    vekVector d(line.GetVector());
    if (!d.Normalise())
        return;
    vekVector reverse(d);
    reverse.Reverse();

    vekVector axes[3];
    GetAxes(axes[0], axes[1], axes[2]);
    double angles[3];
    // Each axis is measured against whichever sense of the line it agrees with, so an axis
    // pointing against the line counts as close to it.
    for (int n = 0; n < 3; ++n)
        angles[n] = axes[n].HasSameSense(d) ? axes[n].AngleBetween(d) : axes[n].AngleBetween(reverse);

    // The axis closest to the line is rebuilt from the two others, which are turned.
    int chosen = 2;
    if (angles[0] <= angles[1] && angles[0] <= angles[2])
        chosen = 0;
    else if (angles[1] <= angles[2])
        chosen = 1;
    // The indices run on in a cycle (Z from X and Y, X from Y and Z, Y from Z and X), so the
    // rebuilt axis makes the frame right-handed.
    const int first = (chosen + 1) % 3;
    const int second = (chosen + 2) % 3;
    const double radians = degrees * vekRADIANS_PER_DEGREE;
    // The sign matches the one in vekCoordinate::RotateAboutLine, so the axes turn the same way as
    // the origin below.
    axes[first].RotateAbout(d, -radians);
    axes[second].RotateAbout(d, -radians);
    axes[first].CrossProduct(axes[second], axes[chosen]);

    vekCoordinate origin(m_origin);
    origin.RotateAboutLine(line.GetPoint(), d, degrees);
    SetFromAxes(origin, axes[0], axes[1], axes[2]);
}

bool vekCoordinateSystem::SetEulerAngles(double a, double b, double c, const vekString& order)
{
    vekEulerAngles angles;
    // A bad order is reported and leaves the matrix as it was.
    if (!MakeEulerRecord(order, angles))
        return false;
    angles.SetAngles(a * vekRADIANS_PER_DEGREE, b * vekRADIANS_PER_DEGREE, c * vekRADIANS_PER_DEGREE);
    return m_matrix.SetFromEulerAngles(angles);
}

// Turns about fixed axes equal turns about the moving axes taken in reverse order. The order "XYZ"
// with angles a, b, c is therefore passed on as "ZYXr" with c, b, a. A letter after the third is
// not read, and an error reports the caller's order, not the reversed one.
bool vekCoordinateSystem::SetEulerAnglesFixed(double a, double b, double c, const vekString& order)
{
    if (order.Length() < 3)
    {
        ReportBadOrder(order);
        return false;
    }
    vekString rotating;
    rotating.AppendChar(order.GetAt(2));
    rotating.AppendChar(order.GetAt(1));
    rotating.AppendChar(order.GetAt(0));
    rotating.AppendChar('r');
    vekEulerAngles angles;
    if (!angles.SetOrder(rotating))
    {
        ReportBadOrder(order);
        return false;
    }
    angles.SetAngles(c * vekRADIANS_PER_DEGREE, b * vekRADIANS_PER_DEGREE, a * vekRADIANS_PER_DEGREE);
    return m_matrix.SetFromEulerAngles(angles);
}

bool vekCoordinateSystem::GetEulerAngles(double& a, double& b, double& c, const vekString& order,
                                         bool normalise) const
{
    vekEulerAngles angles;
    if (!MakeEulerRecord(order, angles) || !m_matrix.GetEulerAngles(angles))
        return false;
    double first = angles.GetFirstAngle() * vekDEGREES_PER_RADIAN;
    const double second = angles.GetSecondAngle() * vekDEGREES_PER_RADIAN;
    double third = angles.GetThirdAngle() * vekDEGREES_PER_RADIAN;
    // Only the first and third angles are lifted out of the negative range, so -90 becomes 270;
    // the second keeps its sign. The outputs are written only on success.
    if (normalise)
    {
        if (first < 0.0)
            first += 360.0;
        if (third < 0.0)
            third += 360.0;
    }
    a = first;
    b = second;
    c = third;
    return true;
}

bool vekCoordinateSystem::GetDefaultEulerAngles(double& a, double& b, double& c) const
{
    return GetEulerAngles(a, b, c, m_defaultOrder, false);
}

void vekCoordinateSystem::GetXYZAngles(double& a, double& b, double& c) const
{
    m_matrix.GetXYZAngles(a, b, c);
    a *= vekDEGREES_PER_RADIAN;
    b *= vekDEGREES_PER_RADIAN;
    c *= vekDEGREES_PER_RADIAN;
}

// The inner frame is given in this frame's coordinates, and the result places it directly in the
// parent. Everything is gathered in locals before out is written, which lets Transform pass this
// frame as out. The name and default order of out are kept.
void vekCoordinateSystem::Compose(const vekCoordinateSystem& inner, vekCoordinateSystem& out) const
{
    vekCoordinate origin;
    PointFromCsyCopy(inner.m_origin, origin);
    vekVector x;
    vekVector y;
    vekVector z;
    inner.GetAxes(x, y, z);
    VectorFromCsy(x);
    VectorFromCsy(y);
    VectorFromCsy(z);
    out.SetFromAxes(origin, x, y, z);
}

void vekCoordinateSystem::Transform(const vekCoordinateSystem& inner)
{
    Compose(inner, *this);
}

bool vekCoordinateSystem::Invert()
{
    vekMatrix inverse;
    if (!m_matrix.InvertRotation(inverse))
    {
        vekString message;
        // The leading colons are needed because the member Translate hides the function that
        // supplies the message text.
        message.Format(::Translate("The coordinate system \"%s\" cannot be inverted: its rotation is singular")
                           .GetString(),
                       m_name.GetString());
        vekErrorMGR::Add(message);
        return false;
    }
    // The new origin is the old one turned by the old matrix and negated, so it has to be worked
    // out before the matrix is replaced. With a unit rotation, (10, 0, 0) becomes (-10, 0, 0).
    vekVector turned(m_origin.GetX(), m_origin.GetY(), m_origin.GetZ());
    m_matrix.TransformVector(turned);
    m_origin.Set(-turned.GetI(), -turned.GetJ(), -turned.GetK());
    m_matrix = inverse;
    return true;
}

// Finds up to two turns that line the frame up with the parent: the primary brings X onto the
// parent's X, and the secondary turns about that X to bring Y home. An angle of 0 means the turn
// is not needed. Both angles are answered in degrees.
void vekCoordinateSystem::GetPrimarySecondaryRotation(vekVector& primaryAxis, double& primaryAngle,
                                                      vekVector& secondaryAxis, double& secondaryAngle) const
{
    const vekVector e1(1.0, 0.0, 0.0);
    const vekVector e2(0.0, 1.0, 0.0);
    const vekVector e3(0.0, 0.0, 1.0);
    vekVector x;
    vekVector y;
    vekVector z;
    GetAxes(x, y, z);
    double primary = 0.0;
    double secondary = 0.0;
    vekVector primaryResult;
    vekVector secondaryResult(e3);

    // X is already in place, so a single turn for Y is enough and the secondary stays 0.
    if (vekIsWithin(x.GetI() - 1.0, vekZERO_VALUE))
    {
        if (y.CrossProduct(e2, primaryResult))
        {
            primary = y.AngleBetween(e2);
            y.FixRotationSign(e2, primaryResult, primary);
        }
        else
        {
            primaryResult = e2;
        }
    }
    else
    {
        const bool zUp = vekIsWithin(z.GetK() - 1.0, vekZERO_VALUE);
        if (x.CrossProduct(e1, primaryResult))
        {
            primary = x.AngleBetween(e1);
            x.FixRotationSign(e1, primaryResult, primary);
        }
        else
        {
            // X points exactly along -X of the parent: half a turn about an axis at right
            // angles to it, the one that keeps an axis already in place there.
            primaryResult = zUp ? z : y;
            primaryResult.Normalise();
            primary = vekPI;
        }
        // If Y already lies along the parent's Y, the primary turn about it brings the whole frame
        // home.
        if (!vekIsWithin(y.GetJ() - 1.0, vekZERO_VALUE))
        {
            secondaryResult = e1;
            // With Z in place the primary turn is about Z and brings Y along with X. Otherwise Y
            // is first carried through the primary turn, and what still separates it from the
            // parent's Y is the secondary angle.
            if (!zUp)
            {
                vekVector turned(y);
                turned.RotateAbout(primaryResult, -primary);
                secondary = turned.AngleBetween(e2);
                turned.FixRotationSign(e2, e1, secondary);
            }
        }
    }
    primaryAxis = primaryResult;
    primaryAngle = primary * vekDEGREES_PER_RADIAN;
    secondaryAxis = secondaryResult;
    secondaryAngle = secondary * vekDEGREES_PER_RADIAN;
}

void vekCoordinateSystem::Interpolate(const vekCoordinateSystem& other, double t, vekCoordinateSystem& out) const
{
    vekVector x0;
    vekVector y0;
    vekVector z0;
    GetAxes(x0, y0, z0);
    vekVector x1;
    vekVector y1;
    vekVector z1;
    other.GetAxes(x1, y1, z1);
    x0.Normalise();
    y0.Normalise();
    x1.Normalise();
    y1.Normalise();

    const double s = 1.0 - t;
    const vekCoordinate origin(s * m_origin.GetX() + t * other.m_origin.GetX(),
                               s * m_origin.GetY() + t * other.m_origin.GetY(),
                               s * m_origin.GetZ() + t * other.m_origin.GetZ());
    vekVector x(s * x0.GetI() + t * x1.GetI(), s * x0.GetJ() + t * x1.GetJ(), s * x0.GetK() + t * x1.GetK());
    vekVector y(s * y0.GetI() + t * y1.GetI(), s * y0.GetJ() + t * y1.GetJ(), s * y0.GetK() + t * y1.GetK());
    x.Normalise();
    y.Normalise();
    vekVector z;
    // Blended axes are in general not square to each other. X keeps its direction, Z is built
    // square to both, and Y is then rebuilt from Z and X, so the result is right-handed.
    x.CrossProduct(y, z);
    z.CrossProduct(x, y);
    x.CrossProduct(y, z);
    out.SetFromAxes(origin, x, y, z);
}

// The product is collected in block because each new row needs all three old rows. Only the 3 x 3
// part is read and written, so a translation in step has no effect here.
void vekCoordinateSystem::PreMultiplyRotation(const vekMatrix& step)
{
    double block[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            block[r * 3 + c] = step.Get(r, 0) * m_matrix.Get(0, c) + step.Get(r, 1) * m_matrix.Get(1, c) +
                               step.Get(r, 2) * m_matrix.Get(2, c);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_matrix.Set(r, c, block[r * 3 + c]);
}
