/*
 * Builds, combines, inverts and reads back 4 by 4 transformations held row by row in m_elements.
 * Points are columns on the right, so PreMultiply adds a transform that acts after the present
 * one. The axis, frame and Euler builders start from SetUnit and so drop an old translation, while
 * Compose replaces the rotation block and turns the translation already there. SetAxisRotation,
 * Compose and SetFromEulerAngles turn the frame; SetRotationAbout and SetZXZ turn the points, so
 * the same angle about the same axis gives the transposed block. GetXYZAngles and GetEulerAngles
 * read only the 3 by 3 block.
 */
#include "vekMatrix.h"

#include "vekClassInfo.h"
#include "vekEulerAngles.h"
#include "vekGeometryConstants.h"
#include "vekMemberTableEntry.h"
#include "vekString.h"

#include <cmath>

namespace {

// 5 degrees: a direction this close to X takes Y as the reference of its frame.
constexpr double NEAR_AXIS_ANGLE = 0.08726646259971647;
// Shoemake's limit below which the middle Euler angle is degenerate (2^-48).
constexpr double EULER_DEGENERATE = 3.552713678800501e-15;
// Beyond this |r(2,0)| - 1 the block is no rotation and the Y angle is taken as +-pi/2.
constexpr double XYZ_OUTSIDE_ROTATION = 1e-10;

// The twelve axis orders of Compose, as axis indexes.
struct AxisOrder
{
    // Matched against the caller's order text; axes holds the same letters as indexes. "YZX" is 1,
    // 2, 0: the first angle turns about Y, the second about Z, the third about X.
    const char* text;
    int axes[3];
};
constexpr AxisOrder COMPOSE_ORDERS[] = {
    {"XYZ", {0, 1, 2}}, {"XZY", {0, 2, 1}}, {"YXZ", {1, 0, 2}}, {"YZX", {1, 2, 0}},
    {"ZXY", {2, 0, 1}}, {"ZYX", {2, 1, 0}}, {"XYX", {0, 1, 0}}, {"XZX", {0, 2, 0}},
    {"YXY", {1, 0, 1}}, {"YZY", {1, 2, 1}}, {"ZXZ", {2, 0, 2}}, {"ZYZ", {2, 1, 2}},
};

// Returns an entry of the static table, so the pointer stays valid, or null when the text is none
// of the twelve orders. Compose must test for null before it reads the axes.
const AxisOrder* FindComposeOrder(const vekString& order)
{
    for (const AxisOrder& candidate : COMPOSE_ORDERS)
        if (order == candidate.text)
            return &candidate;
    return nullptr;
}

// The 3 by 3 frame rotation about an axis (0 X, 1 Y, 2 Z), row by row.
void AxisBlock(int axis, double radians, double block[9])
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    for (int n = 0; n < 9; ++n)
        block[n] = 0.0;
    // The two other axes in cyclic order, which puts the signs right for all three cases. For axis
    // 1, a is 2 and b is 0, so +s lands in row 2, column 0 and -s in row 0, column 2.
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    block[axis * 3 + axis] = 1.0;
    block[a * 3 + a] = c;
    block[a * 3 + b] = s;
    block[b * 3 + a] = -s;
    block[b * 3 + b] = c;
}

// out = left * right for 3 by 3 blocks; out may not be either operand.
void MultiplyBlocks(const double left[9], const double right[9], double out[9])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[r * 3 + c] = left[r * 3] * right[c] + left[r * 3 + 1] * right[3 + c] + left[r * 3 + 2] * right[6 + c];
}

} // namespace

// The table below names elements from 1, while ElementAt counts from 0 row by row: R2C3 is row 1,
// column 2, hence 1 * 4 + 2 = 6. A name paired with another index would load a saved matrix into
// the wrong places.
VEK_IMPLEMENT_CLASS_INFO(vekMatrix)
VEK_IMPLEMENT_MEMBER_TABLE(vekMatrix)

const vekMemberTableEntry vekMatrix::s_memberTable[] = {
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<0>, "R1C1", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<1>, "R1C2", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<2>, "R1C3", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<3>, "R1C4", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<4>, "R2C1", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<5>, "R2C2", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<6>, "R2C3", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<7>, "R2C4", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<8>, "R3C1", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<9>, "R3C2", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<10>, "R3C3", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<11>, "R3C4", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<12>, "R4C1", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<13>, "R4C2", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<14>, "R4C3", nullptr, nullptr},
    {vekMEMBER_DOUBLE, &vekMatrix::ElementAt<15>, "R4C4", nullptr, nullptr},
    vekMemberEnd(),
};

// Element (3, 3) is 0 too, so a new matrix sends every point to the origin until one of the
// setters fills it.
vekMatrix::vekMatrix() : m_elements{}
{
}

void vekMatrix::GetArray16(double values[16]) const
{
    for (int n = 0; n < 16; ++n)
        values[n] = m_elements[n];
}

void vekMatrix::SetFromArray16(const double values[16])
{
    for (int n = 0; n < 16; ++n)
        m_elements[n] = values[n];
}

void vekMatrix::SetFromFloats(const float values[16])
{
    for (int n = 0; n < 16; ++n)
        m_elements[n] = values[n];
}

void vekMatrix::Zero()
{
    for (double& element : m_elements)
        element = 0.0;
}

void vekMatrix::SetUnit()
{
    Zero();
    m_elements[0] = m_elements[5] = m_elements[10] = m_elements[15] = 1.0;
}

void vekMatrix::SetRotationUnit()
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_elements[r * 4 + c] = r == c ? 1.0 : 0.0;
}

void vekMatrix::Transpose()
{
    // Starting c at r + 1 visits each pair once; starting at 0 would swap every pair back again.
    // All four rows take part, so a translation moves from column 3 into row 3.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
        {
            const double swap = m_elements[r * 4 + c];
            m_elements[r * 4 + c] = m_elements[c * 4 + r];
            m_elements[c * 4 + r] = swap;
        }
}

// Exact comparison without tolerance: a matrix that holds a NaN is not equal even to itself.
// IsUnit is the tolerant test.
bool vekMatrix::operator==(const vekMatrix& other) const
{
    for (int n = 0; n < 16; ++n)
        if (m_elements[n] != other.m_elements[n])
            return false;
    return true;
}

bool vekMatrix::IsUnit() const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!vekIsWithin(m_elements[r * 4 + c] - (r == c ? 1.0 : 0.0), vekZERO_VALUE))
                return false;
    return true;
}

bool vekMatrix::IsInverseOf(const vekMatrix& other) const
{
    // Works on a copy so that neither matrix changes, and accepts the rounding that IsUnit allows.
    vekMatrix product(*this);
    product.PreMultiply(other);
    return product.IsUnit();
}

void vekMatrix::PreMultiply(const vekMatrix& other)
{
    // The product goes to a local first: the other may be this matrix.
    double result[16];
    const double* a = other.m_elements;
    const double* b = m_elements;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result[r * 4 + c] =
                a[r * 4] * b[c] + a[r * 4 + 1] * b[4 + c] + a[r * 4 + 2] * b[8 + c] + a[r * 4 + 3] * b[12 + c];
    for (int n = 0; n < 16; ++n)
        m_elements[n] = result[n];
}

void vekMatrix::MakeTranslation(double x, double y, double z)
{
    // The unit matrix has to come first, since SetTranslation writes only three elements and
    // leaves the rest as they were.
    SetUnit();
    SetTranslation(x, y, z);
}

void vekMatrix::SetTranslation(double x, double y, double z)
{
    m_elements[3] = x;
    m_elements[7] = y;
    m_elements[11] = z;
}

void vekMatrix::SetTranslation(const vekCoordinate& t)
{
    SetTranslation(t.GetX(), t.GetY(), t.GetZ());
}

void vekMatrix::GetTranslation(double& x, double& y, double& z) const
{
    x = m_elements[3];
    y = m_elements[7];
    z = m_elements[11];
}

void vekMatrix::GetTranslation(vekCoordinate& t) const
{
    t.Set(m_elements[3], m_elements[7], m_elements[11]);
}

void vekMatrix::TransformPointTransposed(vekCoordinate& point) const
{
    // The transposed matrix has row 3 where the translation column was. With row 3 at (0, 0, 0, 1)
    // the translation drops out, so this turns a point back by the rotation but does not move it
    // back.
    const double* m = m_elements;
    const double x = point.GetX();
    const double y = point.GetY();
    const double z = point.GetZ();
    const double w = point.GetW();
    point.Set(m[0] * x + m[4] * y + m[8] * z + m[12] * w, m[1] * x + m[5] * y + m[9] * z + m[13] * w,
              m[2] * x + m[6] * y + m[10] * z + m[14] * w);
}

// For a pure rotation the transpose is the inverse, so this undoes TransformVector; for a scaled
// or skewed block it does not.
void vekMatrix::TransformVectorTransposed(vekVector& vector) const
{
    const double* m = m_elements;
    const double i = vector.GetI();
    const double j = vector.GetJ();
    const double k = vector.GetK();
    vector.Set(m[0] * i + m[4] * j + m[8] * k, m[1] * i + m[5] * j + m[9] * k, m[2] * i + m[6] * j + m[10] * k);
}

double vekMatrix::Determinant() const
{
    const double* m = m_elements;
    // +1 for a proper rotation, -1 for one that also mirrors, and near 0 when the rows are almost
    // dependent, which InvertRotation refuses.
    return m[0] * m[5] * m[10] + m[1] * m[6] * m[8] + m[2] * m[4] * m[9] - m[2] * m[5] * m[8] - m[1] * m[4] * m[10] -
           m[0] * m[6] * m[9];
}

bool vekMatrix::InvertRotation(vekMatrix& out) const
{
    const double det = Determinant();
    // Written as a negated "greater than" so that a NaN determinant is refused as well; a plain
    // "less or equal" would let it through.
    if (!(std::fabs(det) > vekSENSE_VALUE))
        return false;
    const double* m = m_elements;
    // The cofactors, transposed, over the determinant. All nine are worked out before anything is
    // written, because out may be this matrix and its elements are still being read here.
    const double inverse[9] = {
        (m[5] * m[10] - m[6] * m[9]) / det, (m[2] * m[9] - m[1] * m[10]) / det, (m[1] * m[6] - m[2] * m[5]) / det,
        (m[6] * m[8] - m[4] * m[10]) / det, (m[0] * m[10] - m[2] * m[8]) / det, (m[2] * m[4] - m[0] * m[6]) / det,
        (m[4] * m[9] - m[5] * m[8]) / det,  (m[1] * m[8] - m[0] * m[9]) / det,  (m[0] * m[5] - m[1] * m[4]) / det,
    };
    // Only another matrix needs the translation column and row 3 copied; they are copied as they
    // stand, so the result is not the inverse of the whole transformation.
    if (&out != this)
    {
        for (int r = 0; r < 3; ++r)
            out.m_elements[r * 4 + 3] = m[r * 4 + 3];
        for (int c = 12; c < 16; ++c)
            out.m_elements[c] = m[c];
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m_elements[r * 4 + c] = inverse[r * 3 + c];
    return true;
}

bool vekMatrix::IsInvertible() const
{
    // The inverse itself is thrown away; only the determinant test counts.
    vekMatrix scratch;
    return InvertRotation(scratch);
}

void vekMatrix::SetAxisRotation(int axis, double radians)
{
    double block[9];
    AxisBlock(axis, radians, block);
    // Clears any earlier translation and row 3, so an axis rotation replaces the whole matrix and
    // is never added to what was there. To chain rotations, build each one and use PreMultiply.
    SetUnit();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_elements[r * 4 + c] = block[r * 3 + c];
}

void vekMatrix::SetRotationX(double degrees)
{
    SetAxisRotation(0, degrees / vekDEGREES_PER_RADIAN);
}

void vekMatrix::SetRotationY(double degrees)
{
    SetAxisRotation(1, degrees / vekDEGREES_PER_RADIAN);
}

void vekMatrix::SetRotationZ(double degrees)
{
    SetAxisRotation(2, degrees / vekDEGREES_PER_RADIAN);
}

void vekMatrix::SetRotationXRad(double radians)
{
    SetAxisRotation(0, radians);
}

void vekMatrix::SetRotationYRad(double radians)
{
    SetAxisRotation(1, radians);
}

void vekMatrix::SetRotationZRad(double radians)
{
    SetAxisRotation(2, radians);
}

// Rotates the points, the opposite sense to SetRotationX, Y and Z. About Z by 90 degrees, element
// (1, 0) is +1 here and (1, 0, 0) goes to (0, 1, 0); SetRotationZ(90) has -1 there and gives (0,
// -1, 0). An n that is not of unit length yields a block that is no rotation.
void vekMatrix::SetRotationAbout(const vekVector& n, double degrees)
{
    const double angle = degrees * vekRADIANS_PER_DEGREE;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    const double x = n.GetI();
    const double y = n.GetJ();
    const double z = n.GetK();
    SetUnit();
    double* m = m_elements;
    m[0] = c + x * x * t;
    m[1] = x * y * t - z * s;
    m[2] = x * z * t + y * s;
    m[4] = x * y * t + z * s;
    m[5] = c + y * y * t;
    m[6] = y * z * t - x * s;
    m[8] = x * z * t - y * s;
    m[9] = y * z * t + x * s;
    m[10] = c + z * z * t;
}

// The first argument is the tilt about X, the middle factor of the product; b is the Z turn
// applied last and c the one applied first. All three are radians. With a = 0 the block is a
// single Z turn by b + c.
void vekMatrix::SetZXZ(double a, double b, double c)
{
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double cb = std::cos(b);
    const double sb = std::sin(b);
    const double cc = std::cos(c);
    const double sc = std::sin(c);
    SetUnit();
    double* m = m_elements;
    m[0] = cb * cc - ca * sb * sc;
    m[1] = -cb * sc - ca * sb * cc;
    m[2] = sb * sa;
    m[4] = sb * cc + ca * cb * sc;
    m[5] = -sb * sc + ca * cb * cc;
    m[6] = -cb * sa;
    m[8] = sa * sc;
    m[9] = sa * cc;
    m[10] = ca;
}

bool vekMatrix::Compose(double a, double b, double c, const vekString& order)
{
    const AxisOrder* axes = FindComposeOrder(order);
    if (axes == nullptr)
    {
        // An unknown order wipes the earlier rotation and translation, unlike SetFromEulerAngles,
        // which leaves the matrix alone on failure. Callers that need the old values must keep a
        // copy.
        Zero();
        m_elements[15] = 1.0;
        return false;
    }
    double s1[9];
    double s2[9];
    double s3[9];
    AxisBlock(axes->axes[0], a, s1);
    AxisBlock(axes->axes[1], b, s2);
    AxisBlock(axes->axes[2], c, s3);
    double s21[9];
    double q[9];
    // The first turn stands rightmost because it acts on the column vector first. MultiplyBlocks
    // cannot write over its operands, hence the separate s21 and q.
    MultiplyBlocks(s2, s1, s21);
    MultiplyBlocks(s3, s21, q);

    // The block becomes Q and the translation Q t; row 3 stays.
    const double t[3] = {m_elements[3], m_elements[7], m_elements[11]};
    for (int r = 0; r < 3; ++r)
    {
        for (int col = 0; col < 3; ++col)
            m_elements[r * 4 + col] = q[r * 3 + col];
        m_elements[r * 4 + 3] = q[r * 3] * t[0] + q[r * 3 + 1] * t[1] + q[r * 3 + 2] * t[2];
    }
    // A new matrix has 0 here, so without this line Compose on a fresh matrix would not give a
    // usable transformation.
    m_elements[15] = 1.0;
    return true;
}

// Only the letters are reversed, not the angles: with "XYZ" Compose receives "ZYX", so a turns
// about Z, b about Y and c about X.
bool vekMatrix::ComposeFixedAxes(double a, double b, double c, const vekString& order)
{
    vekString reversed;
    for (int n = order.Length() - 1; n >= 0; --n)
        reversed.AppendChar(order.GetAt(n));
    return Compose(a, b, c, reversed);
}

void vekMatrix::GetXYZAngles(double& a, double& b, double& c) const
{
    // In the "XYZ" product of Compose, row 2 is (sin b, -cos b sin a, cos b cos a) and column 0
    // begins with cos b cos c, -cos b sin c. In the ordinary case b is the arc sine of element (2,
    // 0), and the ratios of the other pairs give a and c, as cos b is positive and cancels out.
    const double* m = m_elements;
    const double r20 = m[8];
    if (std::fabs(r20) - 1.0 > XYZ_OUTSIDE_ROTATION)
    {
        b = r20 < 0.0 ? vekHALF_PI : -vekHALF_PI;
        a = std::atan2(-m[6], m[5]);
        c = 0.0;
        return;
    }
    a = (m[9] == 0.0 && m[10] == 0.0) ? 0.0 : std::atan2(-m[9], m[10]);
    if (m[4] == 0.0 && m[0] == 0.0)
        c = r20 < 0.0 ? vekHALF_PI : -vekHALF_PI;
    else
        c = std::atan2(-m[4], m[0]);
    b = std::asin(r20);
}

void vekMatrix::SetFromAxes(const vekVector& x, const vekVector& y, const vekVector& z)
{
    SetUnit();
    // With unit axes at right angles as rows, the matrix turns parent components into components
    // along x, y and z. SetFromAxesTransposed builds the opposite direction.
    const vekVector* rows[3] = {&x, &y, &z};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_elements[r * 4 + c] = rows[r]->GetComponent(c);
}

void vekMatrix::SetFromAxesTransposed(const vekVector& x, const vekVector& y, const vekVector& z)
{
    SetUnit();
    const vekVector* columns[3] = {&x, &y, &z};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_elements[r * 4 + c] = columns[c]->GetComponent(r);
}

void vekMatrix::SetDirectionCosines(const vekVector& p, const vekVector& q, const vekVector& r, const vekVector& s,
                                    const vekVector& u, const vekVector& v)
{
    SetUnit();
    // For two orthonormal frames the result turns components along p, q, r into components along
    // s, u, v: column 0 is p as seen from the second frame.
    const vekVector* from[3] = {&p, &q, &r};
    const vekVector* to[3] = {&s, &u, &v};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m_elements[row * 4 + col] = from[col]->Dot(*to[row]);
}

void vekMatrix::SetRotationBetweenFrames(const vekVector& a, const vekVector& b, const vekVector& c,
                                         const vekVector& d)
{
    // Set up front so that the early return below leaves the unit matrix when either pair is
    // parallel.
    SetUnit();
    vekVector w;
    vekVector e;
    if (!c.CrossProduct(d, w) || !a.CrossProduct(b, e))
        return;
    // Each cross product goes first, then the second vector, then the first, in both triples. The
    // same order on both sides pairs a with c and b with d, so element (2, 2) is a . c.
    SetDirectionCosines(e, b, a, w, d, c);
}

void vekMatrix::RotationToPlane(const vekVector& d)
{
    vekVector reference(1.0, 0.0, 0.0);
    const double angle = d.AngleBetween(reference);
    // A d close to X, in either direction, would make the cross product with X tiny and the frame
    // unstable, so Y steps in. For d = (0, 0, 1) X is kept and the result is the unit matrix; for
    // d = (1, 0, 0) the rows become Y, Z, X.
    if (angle < NEAR_AXIS_ANGLE || vekPI - angle < NEAR_AXIS_ANGLE)
        reference.Set(0.0, 1.0, 0.0);
    vekVector y;
    d.CrossProduct(reference, y);
    vekVector x;
    y.CrossProduct(d, x);
    SetFromAxes(x, y, d);
}

void vekMatrix::RotationFromPlane(const vekVector& d)
{
    // Uses this matrix as scratch space. Rows 0 and 1 must be copied out before
    // SetFromAxesTransposed, which resets the matrix first.
    RotationToPlane(d);
    const vekVector x(Get(0, 0), Get(0, 1), Get(0, 2));
    const vekVector y(Get(1, 0), Get(1, 1), Get(1, 2));
    SetFromAxesTransposed(x, y, d);
}

bool vekMatrix::SetFromEulerAngles(const vekEulerAngles& angles)
{
    if (!angles.HasValidOrder())
        return false;
    int i = 0, j = 0, k = 0, parity = 0, repetition = 0, frame = 0;
    angles.GetOrderParts(i, j, k, parity, repetition, frame);
    double x = angles.GetFirstAngle();
    double y = angles.GetSecondAngle();
    double z = angles.GetThirdAngle();
    // With the frame flag set, the outer two angles trade places, so one set of formulas serves
    // both kinds of order. GetEulerAngles undoes the swap and the sign change below.
    if (frame)
    {
        const double swap = x;
        x = z;
        z = swap;
    }
    if (parity)
    {
        x = -x;
        y = -y;
        z = -z;
    }
    const double ci = std::cos(x), si = std::sin(x);
    const double cj = std::cos(y), sj = std::sin(y);
    const double ch = std::cos(z), sh = std::sin(z);
    const double cc = ci * ch, cs = ci * sh, sc = si * ch, ss = si * sh;

    SetUnit();
    // Repetition picks the formulas for orders whose first and last axis are the same. In the
    // other branch, with i, j, k = 0, 1, 2 and only x nonzero, the result equals the AxisBlock
    // about X, so both turn the frame.
    if (repetition)
    {
        Set(i, i, cj);
        Set(j, i, sj * si);
        Set(k, i, sj * ci);
        Set(i, j, sj * sh);
        Set(j, j, -cj * ss + cc);
        Set(k, j, -cj * cs - sc);
        Set(i, k, -sj * ch);
        Set(j, k, cj * sc + cs);
        Set(k, k, cj * cc - ss);
    }
    else
    {
        Set(i, i, cj * ch);
        Set(j, i, sj * sc - cs);
        Set(k, i, sj * cc + ss);
        Set(i, j, cj * sh);
        Set(j, j, sj * ss + cc);
        Set(k, j, sj * cs - sc);
        Set(i, k, -sj);
        Set(j, k, cj * si);
        Set(k, k, cj * ci);
    }
    return true;
}

bool vekMatrix::GetEulerAngles(vekEulerAngles& angles) const
{
    if (!angles.HasValidOrder())
        return false;
    int i = 0, j = 0, k = 0, parity = 0, repetition = 0, frame = 0;
    angles.GetOrderParts(i, j, k, parity, repetition, frame);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (repetition)
    {
        // The length of (sin y sin x, sin y cos x), that is |sin y|. As it is not negative, the
        // middle angle comes back between 0 and pi.
        const double sy = std::sqrt(Get(j, i) * Get(j, i) + Get(k, i) * Get(k, i));
        if (sy > EULER_DEGENERATE)
        {
            x = std::atan2(Get(j, i), Get(k, i));
            y = std::atan2(sy, Get(i, i));
            z = std::atan2(Get(i, j), -Get(i, k));
        }
        else
        {
            // With sin y near 0 the outer turns share one axis and only their sum (y = 0) or
            // difference (y = pi) can be read. z stays 0 and x takes it all: 30, 0, 10 degrees
            // come back as 40, 0, 0 when no sign change or swap applies.
            x = std::atan2(-Get(k, j), Get(j, j));
            y = std::atan2(sy, Get(i, i));
        }
    }
    else
    {
        // This is |cos y|, so the middle angle comes back between -pi/2 and pi/2. A record outside
        // that range returns as other angles for the same rotation.
        const double cy = std::sqrt(Get(i, i) * Get(i, i) + Get(i, j) * Get(i, j));
        if (cy > EULER_DEGENERATE)
        {
            x = std::atan2(Get(j, k), Get(k, k));
            y = std::atan2(-Get(i, k), cy);
            z = std::atan2(Get(i, j), Get(i, i));
        }
        else
        {
            // With the middle angle at a right angle only a combination of the outer two is fixed.
            // With no sign change or swap, 30, 90, 10 degrees come back as 20, 90, 0, which is
            // still the same rotation.
            x = std::atan2(-Get(k, j), Get(j, j));
            y = std::atan2(-Get(i, k), cy);
        }
    }
    if (parity)
    {
        x = -x;
        y = -y;
        z = -z;
    }
    if (frame)
    {
        const double swap = x;
        x = z;
        z = swap;
    }
    angles.SetAngles(x, y, z);
    return true;
}

vekString vekMatrix::ToString() const
{
    vekString text(" ");
    vekString number;
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 4; ++r)
        {
            // The row index runs innermost, so each text line is a column and the translation
            // shows in the fourth line, not down the right-hand side.
            number.Format(" %.5lf ", m_elements[r * 4 + c]);
            text += number;
        }
        text += "\r\n";
    }
    return text;
}
