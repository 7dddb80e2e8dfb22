#pragma once
// A direction: I, J, K and the homogeneous weight W, contiguous in that order. Most users
// keep vectors at unit length; the class does not enforce it, and each operation says
// whether it normalises. The default vector is the zero vector, which is not valid.
// Tolerances are absolute; angles are radians unless an operation says degrees.
// No operation allocates.

#include "vekClassBase.h"
#include "vekRefCountedBase.h"

class vekCoordinate;
class vekHeadAngle;
class vekString;

// Persistent as "vekVector" with the members I, J and K (W is not saved). The reference
// count lets vekSmartPTR holders share a vector; copies start without references.
class vekVector : public vekClassBase, public vekRefCountedBase
{
public:
    vekVector() : m_ijkw{0.0, 0.0, 0.0, 1.0} {}
    vekVector(double i, double j, double k, bool normalise = false);
    vekVector(const double values[3], bool normalise);
    // to - from, normalised when asked.
    vekVector(const vekCoordinate& from, const vekCoordinate& to, bool normalise);
    vekVector(const vekVector& other)
        : vekClassBase(other), vekRefCountedBase(), m_ijkw{other.m_ijkw[0], other.m_ijkw[1], other.m_ijkw[2], other.m_ijkw[3]}
    {
    }
    ~vekVector() override = default;
    // Copies I, J, K and W; the reference count stays with the object.
    vekVector& operator=(const vekVector& other)
    {
        for (int n = 0; n < 4; ++n)
            m_ijkw[n] = other.m_ijkw[n];
        return *this;
    }
    void Assign(const vekVector& other) { *this = other; }

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // The components as given, W = 1, not normalised.
    void Set(double i, double j, double k)
    {
        m_ijkw[0] = i;
        m_ijkw[1] = j;
        m_ijkw[2] = k;
        m_ijkw[3] = 1.0;
    }
    void SetAll(double i, double j, double k, double w);
    void SetFromArray4(const double values[4]);
    // I, J, K = X, Y, Z of the point, W = 1; normalised when asked.
    void SetFromPoint(const vekCoordinate& point, bool normalise);

    double GetI() const { return m_ijkw[0]; }
    double GetJ() const { return m_ijkw[1]; }
    double GetK() const { return m_ijkw[2]; }
    double GetW() const { return m_ijkw[3]; }
    // Components 0 to 3 (I, J, K, W); the index is not checked.
    double GetComponent(int index) const { return m_ijkw[index]; }
    double& operator[](int index) { return m_ijkw[index]; }
    double operator[](int index) const { return m_ijkw[index]; }
    double* GetData() { return m_ijkw; }
    const double* GetData() const { return m_ijkw; }
    void GetArray(double values[4]) const;
    void ToFloats(float values[4]) const;

    // Set one component. With keepUnit the value is clamped to [-1, 1] and the other two
    // are scaled to keep unit length and their signs; when both others are within 1e-9 of
    // zero (squares summed) the vector becomes that axis.
    void SetVectorI(double value, bool keepUnit);
    void SetVectorJ(double value, bool keepUnit);
    void SetVectorK(double value, bool keepUnit);
    // Sets the component named by axisFlags (1 I, 2 J, 4 K, else I) to value and rescales
    // the others so that the vector keeps unit length. A value within 1e-8 of +-1 gives the
    // axis (+1). A value beyond +-1, or one with no other component left to rescale, gives
    // the axis with the value's sign; 0 with nothing else left gives the zero vector.
    void SetComponentKeepUnit(int axisFlags, double value);

    // sqrt(I^2 + J^2 + K^2); exactly 1 when the sum of squares is exactly 1.
    double GetLength() const;
    double Dot(const vekVector& other) const
    {
        return m_ijkw[0] * other.m_ijkw[0] + m_ijkw[1] * other.m_ijkw[1] + m_ijkw[2] * other.m_ijkw[2];
    }
    // False only when I, J and K all lie within 1e-9 of 0.
    bool IsValid() const;
    // The length lies within 1e-9 of 1.
    bool IsNormalised() const;
    // I, J and K each within 1e-9; W is not compared.
    bool operator==(const vekVector& other) const;
    bool operator!=(const vekVector& other) const { return !(*this == other); }
    // Dot product above 1e-8.
    bool HasSameSense(const vekVector& other) const;
    // Same or opposite direction (1 - |cos| < 1e-9); false when either has no length.
    bool IsParallel(const vekVector& other) const;
    // Dot product within 1e-9 of 0.
    bool IsOrthogonal(const vekVector& other) const;
    // The angle between the two lies within 1e-9 of pi/2.
    bool IsPerpendicular(const vekVector& other) const;
    // acos of the dot product of the two (taken as unit vectors); a dot product rounded
    // beyond +-1 gives 0 or pi.
    double AngleBetween(const vekVector& other) const;
    // The angle between the two, in degrees, is at most the tolerance (within 1e-9).
    bool VectorsAreClose(const vekVector& other, double toleranceDegrees) const;
    // The angle between the two, in degrees, lies within the tolerance of 90 (limits in).
    bool VectorsAreCloseToOrthogonal(const vekVector& other, double toleranceDegrees) const;

    // Divides I, J, K by the length; false, and unchanged, when the length lies within
    // 1e-9 of 0. W never changes.
    bool Normalise();
    void Reverse()
    {
        m_ijkw[0] = -m_ijkw[0];
        m_ijkw[1] = -m_ijkw[1];
        m_ijkw[2] = -m_ijkw[2];
    }
    void Add(const vekVector& other, bool normalise);
    // out = unit(this x other), W = 1; false for parallel or zero vectors, out then holding
    // the unnormalised product.
    bool CrossProduct(const vekVector& other, vekVector& out) const;
    // Becomes the unit vector in the plane of both that is perpendicular to the other, on
    // this vector's side; false, and unchanged, when the two are parallel.
    bool MakeOrthogonalTo(const vekVector& other);
    // Components within 1e-9 of 0 (not exactly 0) become 0 and the vector is normalised;
    // false when none did.
    bool ClearTinyComponents();
    // unit(t * b + (1 - t) * a); the normalisation's result.
    bool Interpolate(const vekVector& a, const vekVector& b, double t);
    // Projects onto the plane through the origin with that normal and normalises; false,
    // and unchanged, when the vector is parallel to the normal.
    bool ProjectOntoPlane(const vekVector& normal);

    // Turns about the axis by the angle, right-handed; the length stays. False, and
    // unchanged, when the vector is parallel to the axis or the axis has no length.
    bool RotateAbout(const vekVector& axis, double angle);
    // Tilts against the reference e: about unit(e x this) by -b, then about the new
    // unit(this x t) by -a. False, and unchanged, for invalid or parallel vectors.
    bool Tilt(const vekVector& e, double a, double b);
    // The tilt angles a and b that relate this vector, the reference e and v (see Tilt).
    // False for invalid or parallel vectors.
    bool GetTilt(const vekVector& e, const vekVector& v, double& a, double& b) const;
    // Fixes the sign of angle so that rotating this vector about n by -angle brings it onto
    // g whenever possible; answers whether it then lies parallel to g.
    bool FixRotationSign(const vekVector& g, const vekVector& n, double& angle) const;
    // Two unit vectors perpendicular to this unit vector, (primary, secondary, this) a
    // right-handed frame.
    void GetOrthogonalAxes(vekVector& primary, vekVector& secondary) const;
    // Another construction of two unit vectors perpendicular to v; both are zero vectors
    // when v has no length.
    static void GetPerpendicularAxes(const vekVector& v, vekVector& first, vekVector& second);
    // I = cos(az) cos(el), J = sin(az) cos(el), K = sin(el), W = 1.
    vekVector& SetAzimuthElevation(double azimuth, double elevation);
    // Azimuth in [0, 2pi) from +X towards +Y, elevation in [-pi/2, pi/2] from the XY plane.
    void GetAzimuthElevation(double& azimuth, double& elevation) const;
    // The head angles that point a probe along the vector: A from the elevation (0 straight
    // down, 90 horizontal, 180 straight up), B from the azimuth in [0, 360] (B 0 when A lies
    // within 0.1 of 0); C 0, calibration of state 0. Answers headAngle.
    vekHeadAngle& GetHeadAngle(vekHeadAngle& headAngle) const;

    // "%lf %lf %lf" of I, J and K.
    vekString ToString() const;
    // Three numbers separated by blanks, or by a comma and blanks; I, J, K set (not
    // normalised, W unchanged). False, and nothing changed, without three numbers.
    bool FromString(const vekString& text);

private:
    double m_ijkw[4];

    static const vekMemberTableEntry s_memberTable[];
    // The member-table location of component n.
    template <int N>
    static void* ComponentAt(void* memberBase)
    {
        return &static_cast<vekVector*>(memberBase)->m_ijkw[N];
    }

    // The keep-unit setter of component index; others are the two other indexes.
    void SetComponentKeepingUnit(int index, int first, int second, double value);
};
