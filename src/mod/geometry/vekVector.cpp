/*
 * Direction arithmetic on I, J and K, from single components up to rotations, tilts, axis frames
 * and head angles. Normalise and CrossProduct are the base: a cross product comes back at unit
 * length, or the call answers false when the two vectors span no plane, and the rotations and
 * frames build their axes from it. AngleBetween and the methods that call it need unit vectors,
 * because the dot product is not divided by the lengths. Tolerances are absolute, so a test can
 * answer differently for long or very short vectors than for unit ones.
 */
#include "vekVector.h"

#include "vekClassInfo.h"
#include "vekCoordinate.h"
#include "vekCyclicRange.h"
#include "vekGeometryConstants.h"
#include "vekHeadAngle.h"
#include "vekMemberTableEntry.h"
#include "vekString.h"
#include "vekVPoint.h"

#include <algorithm>
#include <cmath>

namespace {

// 5 degrees: below it (or within it of pi) a direction is too close to X to build axes on.
constexpr double NEAR_AXIS_ANGLE = 0.08726646259971647;
// Components of SetComponentKeepUnit below this count as zero; also its accuracy.
constexpr double KEEP_UNIT_TOLERANCE = 1e-5;
constexpr double KEEP_UNIT_AXIS_TOLERANCE = 1e-8;
// Renormalising rounds in SetComponentKeepUnit before the exact scaling takes over.
constexpr int KEEP_UNIT_ROUNDS = 100;

// A component down to -1e-9 still counts as positive, so rounding noise around zero does not flip
// the side a rescaled component lands on.
double SignOf(double component)
{
    return component < -vekZERO_VALUE ? -1.0 : 1.0;
}

} // namespace

// I, J and K are elements of one array, so each table entry reaches its value through a
// ComponentAt function working on the member base.
VEK_IMPLEMENT_CLASS_INFO(vekVector)
VEK_IMPLEMENT_MEMBER_TABLE(vekVector)

const vekMemberTableEntry vekVector::s_memberTable[] = {
    {vekMEMBER_DOUBLE, &vekVector::ComponentAt<0>, "I", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekVector::ComponentAt<1>, "J", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekVector::ComponentAt<2>, "K", nullptr, nullptr},
    vekMemberEnd(),
};

vekVector::vekVector(double i, double j, double k, bool normalise) : m_ijkw{i, j, k, 1.0}
{
    // The result is dropped: a vector without length stays as given, and callers that need a
    // direction have to ask IsValid.
    if (normalise)
        Normalise();
}

vekVector::vekVector(const double values[3], bool normalise) : m_ijkw{values[0], values[1], values[2], 1.0}
{
    if (normalise)
        Normalise();
}

vekVector::vekVector(const vekCoordinate& from, const vekCoordinate& to, bool normalise)
    : m_ijkw{to.GetX() - from.GetX(), to.GetY() - from.GetY(), to.GetZ() - from.GetZ(), 1.0}
{
    if (normalise)
        Normalise();
}

void vekVector::SetAll(double i, double j, double k, double w)
{
    m_ijkw[0] = i;
    m_ijkw[1] = j;
    m_ijkw[2] = k;
    m_ijkw[3] = w;
}

void vekVector::SetFromArray4(const double values[4])
{
    SetAll(values[0], values[1], values[2], values[3]);
}

void vekVector::SetFromPoint(const vekCoordinate& point, bool normalise)
{
    Set(point.GetX(), point.GetY(), point.GetZ());
    if (normalise)
        Normalise();
}

void vekVector::GetArray(double values[4]) const
{
    for (int i = 0; i < 4; ++i)
        values[i] = m_ijkw[i];
}

void vekVector::ToFloats(float values[4]) const
{
    for (int i = 0; i < 4; ++i)
        values[i] = static_cast<float>(m_ijkw[i]);
}

void vekVector::SetVectorI(double value, bool keepUnit)
{
    if (keepUnit)
        SetComponentKeepingUnit(0, 1, 2, value);
    else
        m_ijkw[0] = value;
}

void vekVector::SetVectorJ(double value, bool keepUnit)
{
    if (keepUnit)
        SetComponentKeepingUnit(1, 0, 2, value);
    else
        m_ijkw[1] = value;
}

void vekVector::SetVectorK(double value, bool keepUnit)
{
    if (keepUnit)
        SetComponentKeepingUnit(2, 0, 1, value);
    else
        m_ijkw[2] = value;
}

void vekVector::SetComponentKeepingUnit(int index, int first, int second, double value)
{
    const double v = value < -1.0 ? -1.0 : (value > 1.0 ? 1.0 : value);
    const double a = m_ijkw[first];
    const double b = m_ijkw[second];
    const double s = a * a + b * b;
    if (vekIsWithin(s, vekZERO_VALUE))
    {
        m_ijkw[index] = 1.0;
        m_ijkw[first] = 0.0;
        m_ijkw[second] = 0.0;
        return;
    }
    const double rest = 1.0 - v * v;
    const double firstShare = rest * a * a / s;
    const double secondShare = rest - firstShare;
    m_ijkw[index] = v;
    m_ijkw[first] = SignOf(a) * std::sqrt(firstShare);
    // The second share is a difference and can round to just below zero, where the root would be
    // NaN.
    m_ijkw[second] = SignOf(b) * std::sqrt(secondShare > 0.0 ? secondShare : 0.0);
}

void vekVector::SetComponentKeepUnit(int axisFlags, double value)
{
    int index = 0;
    // The lowest flag wins when several are set: 6 selects J.
    if (axisFlags & 1)
        index = 0;
    else if (axisFlags & 2)
        index = 1;
    else if (axisFlags & 4)
        index = 2;
    const int first = index == 0 ? 1 : 0;
    const int second = index == 2 ? 1 : 2;

    if (std::fabs(std::fabs(value) - 1.0) < KEEP_UNIT_AXIS_TOLERANCE)
    {
        m_ijkw[0] = m_ijkw[1] = m_ijkw[2] = 0.0;
        m_ijkw[index] = 1.0;
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (std::fabs(m_ijkw[i]) < KEEP_UNIT_TOLERANCE)
            m_ijkw[i] = 0.0;

    // Setting the component and renormalising converges only while |value| < 1 and another
    // component is left to take up the rest of the length; otherwise the limit is the axis.
    const double others = m_ijkw[first] * m_ijkw[first] + m_ijkw[second] * m_ijkw[second];
    if (std::fabs(value) >= 1.0 || others == 0.0 || !std::isfinite(value))
    {
        m_ijkw[first] = 0.0;
        m_ijkw[second] = 0.0;
        m_ijkw[index] = value == 0.0 ? 0.0 : (value < 0.0 ? -1.0 : 1.0);
        return;
    }
    for (int round = 0; round < KEEP_UNIT_ROUNDS; ++round)
    {
        m_ijkw[index] = value;
        Normalise();
        if (std::fabs(m_ijkw[index] - value) <= KEEP_UNIT_TOLERANCE)
            return;
    }
    // Slow convergence (|value| close to 1): the limit of the rounds directly.
    const double rest = m_ijkw[first] * m_ijkw[first] + m_ijkw[second] * m_ijkw[second];
    // Solves value^2 + scale^2 * rest = 1. The rounds scaled both other components alike, so their
    // ratio is still the original one.
    const double scale = std::sqrt((1.0 - value * value) / rest);
    m_ijkw[index] = value;
    m_ijkw[first] *= scale;
    m_ijkw[second] *= scale;
}

double vekVector::GetLength() const
{
    const double s = m_ijkw[0] * m_ijkw[0] + m_ijkw[1] * m_ijkw[1] + m_ijkw[2] * m_ijkw[2];
    if (s == 1.0)
        return 1.0;
    return std::sqrt(s);
}

bool vekVector::IsValid() const
{
    return !(vekIsWithin(m_ijkw[0], vekZERO_VALUE) && vekIsWithin(m_ijkw[1], vekZERO_VALUE) &&
             vekIsWithin(m_ijkw[2], vekZERO_VALUE));
}

bool vekVector::IsNormalised() const
{
    return vekIsWithin(GetLength() - 1.0, vekZERO_VALUE);
}

bool vekVector::operator==(const vekVector& other) const
{
    return vekIsWithin(m_ijkw[0] - other.m_ijkw[0], vekZERO_VALUE) &&
           vekIsWithin(m_ijkw[1] - other.m_ijkw[1], vekZERO_VALUE) &&
           vekIsWithin(m_ijkw[2] - other.m_ijkw[2], vekZERO_VALUE);
}

// Perpendicular vectors answer false, and so do very short ones, as the product is not divided by
// the lengths.
bool vekVector::HasSameSense(const vekVector& other) const
{
    return Dot(other) > vekSENSE_VALUE;
}

bool vekVector::IsParallel(const vekVector& other) const
{
    const double length = GetLength();
    const double otherLength = other.GetLength();
    // Keeps the divisions below away from zero. Callers must not read false as "spans a plane",
    // since a zero vector also gets it.
    if (vekIsWithin(length, vekZERO_VALUE) || vekIsWithin(otherLength, vekZERO_VALUE))
        return false;
    const double c = Dot(other) / otherLength / length;
    // The cosine is flat near 1, so 1e-9 here lets through directions up to about 4.5e-5 radians
    // apart.
    return 1.0 - std::fabs(c) < vekZERO_VALUE;
}

bool vekVector::IsOrthogonal(const vekVector& other) const
{
    return vekIsWithin(Dot(other), vekZERO_VALUE);
}

bool vekVector::IsPerpendicular(const vekVector& other) const
{
    return vekIsWithin(AngleBetween(other) - vekHALF_PI, vekZERO_VALUE);
}

// Both vectors must have unit length: for (2, 0, 0) and (1, 1, 0) the product is 2 and the answer
// 0, not pi/4.
double vekVector::AngleBetween(const vekVector& other) const
{
    const double d = Dot(other);
    // Rounding can carry the dot product of unit vectors just beyond +-1: the vectors are
    // then the same (0) or opposite (pi) directions.
    if (1.0 - std::fabs(d) < 0.0)
        return d > 0.0 ? 0.0 : vekPI;
    return std::acos(d);
}

// Sense matters: opposite vectors are 180 degrees apart and so not close at a small tolerance.
bool vekVector::VectorsAreClose(const vekVector& other, double toleranceDegrees) const
{
    const double a = AngleBetween(other) * vekDEGREES_PER_RADIAN;
    return a - toleranceDegrees <= vekZERO_VALUE && a + toleranceDegrees >= -vekZERO_VALUE;
}

bool vekVector::VectorsAreCloseToOrthogonal(const vekVector& other, double toleranceDegrees) const
{
    const double a = AngleBetween(other) * vekDEGREES_PER_RADIAN;
    // A tolerance of 5 accepts 85 to 95 degrees.
    return a - (90.0 - toleranceDegrees) >= -vekZERO_VALUE && a - (90.0 + toleranceDegrees) <= vekZERO_VALUE;
}

bool vekVector::Normalise()
{
    // Finite components above about 1e154 overflow when squared and give an infinite length.
    // (3e200, 4e200, 0) is first cut to (0.75, 1, 0) with length 1.25, then becomes (0.6, 0.8, 0).
    double length = GetLength();
    if (std::isinf(length))
    {
        // The squares overflow: scaled down by the largest component first, the direction
        // is kept instead of every component becoming zero.
        const double largest = std::max({std::fabs(m_ijkw[0]), std::fabs(m_ijkw[1]), std::fabs(m_ijkw[2])});
        // An infinite component divided by itself would be NaN, so the vector is left as it is.
        if (std::isinf(largest))
            return false;
        for (int i = 0; i < 3; ++i)
            m_ijkw[i] /= largest;
        length = GetLength();
    }
    if (vekIsWithin(length, vekZERO_VALUE))
        return false;
    m_ijkw[0] /= length;
    m_ijkw[1] /= length;
    m_ijkw[2] /= length;
    return true;
}

void vekVector::Add(const vekVector& other, bool normalise)
{
    m_ijkw[0] += other.m_ijkw[0];
    m_ijkw[1] += other.m_ijkw[1];
    m_ijkw[2] += other.m_ijkw[2];
    if (normalise)
        Normalise();
}

bool vekVector::CrossProduct(const vekVector& other, vekVector& out) const
{
    // All three products are taken before out is written, so out may be this vector or the other.
    const double i = m_ijkw[1] * other.m_ijkw[2] - m_ijkw[2] * other.m_ijkw[1];
    const double j = m_ijkw[2] * other.m_ijkw[0] - m_ijkw[0] * other.m_ijkw[2];
    const double k = m_ijkw[0] * other.m_ijkw[1] - m_ijkw[1] * other.m_ijkw[0];
    out.Set(i, j, k);
    return out.Normalise();
}

bool vekVector::MakeOrthogonalTo(const vekVector& other)
{
    // t is perpendicular to both vectors, so other x t lies in their plane at a right angle to
    // other. For (1, 1, 0) against (1, 0, 0), t is (0, 0, -1) and the result (0, 1, 0).
    vekVector t;
    if (!CrossProduct(other, t))
        return false;
    other.CrossProduct(t, *this);
    return true;
}

bool vekVector::ClearTinyComponents()
{
    bool changed = false;
    for (int i = 0; i < 3; ++i)
    {
        // Exact zeros are left out so that a vector with nothing to clear is neither renormalised
        // nor reported as changed.
        if (m_ijkw[i] != 0.0 && vekIsWithin(m_ijkw[i], vekZERO_VALUE))
        {
            m_ijkw[i] = 0.0;
            changed = true;
        }
    }
    if (changed)
        Normalise();
    return changed;
}

// Blends the components linearly, so equal steps of t are not equal angles. Opposite unit vectors
// at t = 0.5 cancel: the zero vector is stored and the answer is false. Either input may be this
// vector.
bool vekVector::Interpolate(const vekVector& a, const vekVector& b, double t)
{
    const double i = t * b.m_ijkw[0] + (1.0 - t) * a.m_ijkw[0];
    const double j = t * b.m_ijkw[1] + (1.0 - t) * a.m_ijkw[1];
    const double k = t * b.m_ijkw[2] + (1.0 - t) * a.m_ijkw[2];
    m_ijkw[0] = i;
    m_ijkw[1] = j;
    m_ijkw[2] = k;
    return Normalise();
}

bool vekVector::ProjectOntoPlane(const vekVector& normal)
{
    // A vector along the normal projects to a single point, which has no direction.
    if (IsParallel(normal))
        return false;
    vekCoordinate tip(m_ijkw[0], m_ijkw[1], m_ijkw[2]);
    tip.ProjectOntoPlaneVPoint(vekVPoint(vekCoordinate(), normal));
    m_ijkw[0] = tip.GetX();
    m_ijkw[1] = tip.GetY();
    m_ijkw[2] = tip.GetZ();
    Normalise();
    return true;
}

// The tip moves on a circle around the axis: foot is the circle's centre, r its radius, and u and
// w = m x u span its plane. Turning (1, 0, 1) about K by pi/2 gives foot (0, 0, 1), r 1, u (1, 0,
// 0), w (0, 1, 0) and the result (0, 1, 1).
bool vekVector::RotateAbout(const vekVector& axis, double angle)
{
    if (IsParallel(axis))
        return false;
    vekVector m(axis);
    // IsParallel answers false for an axis without length, so that case is caught here.
    if (!m.Normalise())
        return false;

    const vekCoordinate tip(m_ijkw[0], m_ijkw[1], m_ijkw[2]);
    vekCoordinate foot;
    const double r = tip.GetProjectionOntoLine(vekCoordinate(), m, foot);
    vekVector u;
    foot.GetVectorTo(tip, u);
    vekVector w;
    m.CrossProduct(u, w);

    const double along = r * std::cos(angle);
    const double across = r * std::sin(angle);
    Set(foot.GetX() + u.m_ijkw[0] * along + w.m_ijkw[0] * across,
        foot.GetY() + u.m_ijkw[1] * along + w.m_ijkw[1] * across,
        foot.GetZ() + u.m_ijkw[2] * along + w.m_ijkw[2] * across);
    return true;
}

// A positive b turns the vector toward e, and a positive a then turns it away from t. The order
// counts: the second axis is built from the vector as the first rotation left it.
bool vekVector::Tilt(const vekVector& e, double a, double b)
{
    if (!IsValid() || !e.IsValid() || IsParallel(e))
        return false;
    vekVector t;
    e.CrossProduct(*this, t);
    RotateAbout(t, -b);
    vekVector m;
    CrossProduct(t, m);
    RotateAbout(m, -a);
    return true;
}

bool vekVector::GetTilt(const vekVector& e, const vekVector& v, double& a, double& b) const
{
    if (!IsValid() || !e.IsValid() || IsParallel(e))
        return false;
    vekVector t;
    e.CrossProduct(*this, t);
    vekVector w(v);
    vekVector c;
    // w is v turned within the plane of v and t until it is perpendicular to t. When v runs along
    // t there is no such plane, and this vector stands in, so b comes out about 0.
    if (v.CrossProduct(t, c))
        w.RotateAbout(c, v.AngleBetween(t) - vekTHREE_HALF_PI);
    else
        w = *this;

    // AngleBetween gives no sign, so the signs come from dot products: b is negated unless w leans
    // toward e, and a when v leans toward t.
    b = w.AngleBetween(*this);
    if (!w.HasSameSense(e))
        b = -b;
    a = v.AngleBetween(w);
    if (v.HasSameSense(t))
        a = -a;
    return true;
}

bool vekVector::FixRotationSign(const vekVector& g, const vekVector& n, double& angle) const
{
    vekVector w(*this);
    w.RotateAbout(n, -angle);
    if (!w.IsParallel(g) || !w.HasSameSense(g))
        angle = -angle;
    w = *this;
    w.RotateAbout(n, -angle);
    return w.IsParallel(g);
}

// Crosses this vector with X, or with Y when it runs near X, where the product would be short and
// its direction poor. For K this gives secondary J and primary I.
void vekVector::GetOrthogonalAxes(vekVector& primary, vekVector& secondary) const
{
    vekVector reference(1.0, 0.0, 0.0);
    const double angle = AngleBetween(reference);
    if (std::fabs(angle) < NEAR_AXIS_ANGLE || vekPI - angle < NEAR_AXIS_ANGLE)
        reference.Set(0.0, 1.0, 0.0);
    vekVector s;
    CrossProduct(reference, s);
    vekVector p;
    s.CrossProduct(*this, p);
    primary = p;
    secondary = s;
}

void vekVector::GetPerpendicularAxes(const vekVector& v, vekVector& first, vekVector& second)
{
    vekVector d(v);
    if (!d.Normalise())
    {
        first.Set(0.0, 0.0, 0.0);
        second.Set(0.0, 0.0, 0.0);
        return;
    }
    const double i = std::fabs(d.m_ijkw[0]);
    const double j = std::fabs(d.m_ijkw[1]);
    const double k = std::fabs(d.m_ijkw[2]);
    vekVector q;
    // q only has to lie off the line of d. Dividing by the largest component keeps the quotients
    // within +-1 and avoids a zero divisor. For v = (0, 0, 2), q is (1, 0, 0), second becomes J
    // and first I.
    if (i <= k && j <= k)
        q.Set(1.0, 0.0, d.m_ijkw[1] / d.m_ijkw[2]);
    else if (i <= j && k <= j)
        q.Set(0.0, d.m_ijkw[0] / d.m_ijkw[1], 1.0);
    else if (d.m_ijkw[0] != 0.0)
        q.Set(d.m_ijkw[2] / d.m_ijkw[0], 1.0, 0.0);
    else
        q.Set(1.0, 1.0, 1.0);
    q.Normalise();
    vekVector s;
    d.CrossProduct(q, s);
    vekVector p;
    s.CrossProduct(d, p);
    first = p;
    second = s;
}

vekVector& vekVector::SetAzimuthElevation(double azimuth, double elevation)
{
    const double c = std::cos(elevation);
    Set(std::cos(azimuth) * c, std::sin(azimuth) * c, std::sin(elevation));
    return *this;
}

// The radius is dropped, so the vector need not have unit length.
void vekVector::GetAzimuthElevation(double& azimuth, double& elevation) const
{
    double radius = 0.0;
    vekCoordinate(m_ijkw[0], m_ijkw[1], m_ijkw[2]).GetSpherical(radius, azimuth, elevation);
}

vekHeadAngle& vekVector::GetHeadAngle(vekHeadAngle& headAngle) const
{
    // A head pointing within this many degrees of straight down has no B rotation.
    constexpr double VERTICAL_A = 0.1;
    double azimuth = 0.0;
    double elevation = 0.0;
    GetAzimuthElevation(azimuth, elevation);
    const double a = elevation * vekDEGREES_PER_RADIAN + 90.0;
    double b = 0.0;
    if (a > VERTICAL_A || a < -VERTICAL_A)
        b = vekCyclicRange(0.0, 360.0).ConvertToRangeINCL(azimuth * vekDEGREES_PER_RADIAN + 90.0);
    headAngle = vekHeadAngle(a, b, vekCalibration(0));
    return headAngle;
}

vekString vekVector::ToString() const
{
    vekString text;
    // Six decimals are written, so a vector read back by FromString can differ from the original
    // in the later digits.
    text.Format("%lf %lf %lf", m_ijkw[0], m_ijkw[1], m_ijkw[2]);
    return text;
}

bool vekVector::FromString(const vekString& text)
{
    // Parsing into a separate coordinate keeps this vector untouched when the text is refused.
    vekCoordinate read;
    if (!read.FromString(text))
        return false;
    m_ijkw[0] = read.GetX();
    m_ijkw[1] = read.GetY();
    m_ijkw[2] = read.GetZ();
    return true;
}
