#pragma once
// A 4 by 4 matrix of doubles, stored row by row, used as a rigid transformation: the
// upper-left 3 by 3 block is the rotation, the fourth column of rows 0 to 2 the
// translation. Points and vectors are column vectors multiplied on the right (p' = M p).
// A new matrix is all zeros, not the unit matrix. Rows and columns are numbered 0 to 3.
// Angles are radians except where an operation says degrees. No operation allocates.

#include "vekClassBase.h"
#include "vekCoordinate.h"
#include "vekVector.h"

class vekEulerAngles;
class vekString;

// Persistent as "vekMatrix" with the members R1C1, R1C2 ... R4C4 (row r, column c from 1).
class vekMatrix : public vekClassBase
{
public:
    vekMatrix();
    vekMatrix(const vekMatrix& other) = default;
    ~vekMatrix() override = default;
    vekMatrix& operator=(const vekMatrix& other) = default;
    void Assign(const vekMatrix& other) { *this = other; }

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Rows and columns 0 to 3; not checked.
    double Get(int row, int column) const { return m_elements[row * 4 + column]; }
    void Set(int row, int column, double value) { m_elements[row * 4 + column] = value; }
    void GetArray16(double values[16]) const;
    void SetFromArray16(const double values[16]);
    void SetFromFloats(const float values[16]);

    void Zero();
    void SetUnit();
    // The 3 by 3 block becomes the unit block; translation and row 3 stay.
    void SetRotationUnit();
    void Transpose();

    // All sixteen elements exactly equal.
    bool operator==(const vekMatrix& other) const;
    bool operator!=(const vekMatrix& other) const { return !(*this == other); }
    // Diagonal within 1e-9 of 1, every other element within 1e-9 of 0.
    bool IsUnit() const;
    // other * this is the unit matrix.
    bool IsInverseOf(const vekMatrix& other) const;
    // this = other * this (the other's transform applies after this one's).
    void PreMultiply(const vekMatrix& other);

    // The unit matrix with translation (x, y, z).
    void MakeTranslation(double x, double y, double z);
    void SetTranslation(double x, double y, double z);
    void SetTranslation(const vekCoordinate& t);
    void GetTranslation(double& x, double& y, double& z) const;
    // The translation as a point with W = 1.
    void GetTranslation(vekCoordinate& t) const;

    // (X, Y, Z) = the first three rows of M (X, Y, Z, W); W becomes 1.
    void TransformPoint(vekCoordinate& point) const;
    // (X, Y, Z) = the first three rows of the transpose times (X, Y, Z, W); W becomes 1.
    void TransformPointTransposed(vekCoordinate& point) const;
    // (I, J, K) = R (I, J, K); W becomes 1.
    void TransformVector(vekVector& vector) const;
    // (I, J, K) = R^T (I, J, K); W becomes 1.
    void TransformVectorTransposed(vekVector& vector) const;

    // Determinant of the 3 by 3 block.
    double Determinant() const;
    // out's 3 by 3 block = the inverse of this block; out's translation column and row 3
    // are copied unchanged. False, out untouched, when |determinant| <= 1e-8. out may be
    // this matrix.
    bool InvertRotation(vekMatrix& out) const;
    bool IsInvertible() const;

    // The unit matrix with the frame rotation about X, Y or Z by the angle in degrees.
    void SetRotationX(double degrees);
    void SetRotationY(double degrees);
    void SetRotationZ(double degrees);
    void SetRotationXRad(double radians);
    void SetRotationYRad(double radians);
    void SetRotationZRad(double radians);
    // The unit matrix with the right-hand rotation of points about n (used as given, a unit
    // vector expected) by the angle in degrees.
    void SetRotationAbout(const vekVector& n, double degrees);
    // The whole matrix = Rz(b) Rx(a) Rz(c) with translation 0 and row 3 (0, 0, 0, 1).
    void SetZXZ(double a, double b, double c);
    // R = S3 S2 S1, the frame turned by a about its first axis, b about its new second and
    // c about its new third, for the twelve orders "XYZ" ... "ZYZ" (any case); an existing
    // translation is turned too. False for any other order text: every element then
    // becomes 0 except element (3, 3), which is 1.
    bool Compose(double a, double b, double c, const vekString& order);
    // Compose with the order text reversed (turns about the fixed parent axes).
    bool ComposeFixedAxes(double a, double b, double c, const vekString& order);
    // The angles that Compose with "XYZ" turns back into R.
    void GetXYZAngles(double& a, double& b, double& c) const;

    // The unit matrix with rotation rows x, y, z (as given).
    void SetFromAxes(const vekVector& x, const vekVector& y, const vekVector& z);
    // The unit matrix with rotation columns x, y, z.
    void SetFromAxesTransposed(const vekVector& x, const vekVector& y, const vekVector& z);
    // The unit matrix with element (i, j) = (j-th of p, q, r) . (i-th of s, u, v).
    void SetDirectionCosines(const vekVector& p, const vekVector& q, const vekVector& r, const vekVector& s,
                             const vekVector& u, const vekVector& v);
    // The rotation that takes the frame of a and b onto that of c and d; the unit matrix
    // when a x b or c x d has no length.
    void SetRotationBetweenFrames(const vekVector& a, const vekVector& b, const vekVector& c, const vekVector& d);
    // The frame whose Z axis is d, as rows: turns d into (0, 0, |d|^2).
    void RotationToPlane(const vekVector& d);
    // The transpose of RotationToPlane: turns (0, 0, 1) into a unit d.
    void RotationFromPlane(const vekVector& d);

    // The rotation of the record's angles in its order; translation 0, row 3 (0, 0, 0, 1).
    // False, the matrix unchanged, when the record's order code is not one of the 24.
    bool SetFromEulerAngles(const vekEulerAngles& angles);
    // The record's angles from the rotation, in the record's order (which stays). False,
    // the record unchanged, when its order code is not one of the 24.
    bool GetEulerAngles(vekEulerAngles& angles) const;

    // One line per column, each element " %.5lf ", after one leading blank; lines end "\r\n".
    vekString ToString() const;

private:
    double m_elements[16];

    static const vekMemberTableEntry s_memberTable[];
    // The member-table location of element n (row by row).
    template <int N>
    static void* ElementAt(void* memberBase)
    {
        return &static_cast<vekMatrix*>(memberBase)->m_elements[N];
    }

    // The unit matrix with the frame rotation about the axis (0 X, 1 Y, 2 Z).
    void SetAxisRotation(int axis, double radians);
};

// Inline because the transforms sit in the inner loops of point clouds and scans.
inline void vekMatrix::TransformPoint(vekCoordinate& point) const
{
    const double* m = m_elements;
    const double x = point.GetX();
    const double y = point.GetY();
    const double z = point.GetZ();
    const double w = point.GetW();
    point.Set(m[0] * x + m[1] * y + m[2] * z + m[3] * w, m[4] * x + m[5] * y + m[6] * z + m[7] * w,
              m[8] * x + m[9] * y + m[10] * z + m[11] * w);
}

inline void vekMatrix::TransformVector(vekVector& vector) const
{
    const double* m = m_elements;
    const double i = vector.GetI();
    const double j = vector.GetJ();
    const double k = vector.GetK();
    vector.Set(m[0] * i + m[1] * j + m[2] * k, m[4] * i + m[5] * j + m[6] * k, m[8] * i + m[9] * j + m[10] * k);
}
