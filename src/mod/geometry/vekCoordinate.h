#pragma once
// A 3-D point: X, Y, Z and the homogeneous weight W, contiguous in that order, so that a
// coordinate can be handed out as an array of four doubles. Every constructor and every
// setter that takes three components sets W to 1. Lengths are millimetres, angles radians
// unless an operation says degrees. No operation allocates.

#include "vekClassBase.h"
#include "vekGeometryConstants.h"

class vekString;
class vekVector;
class vekVPoint;

// Persistent as "vekCoordinate" with the members X, Y and Z (W is not saved).
class vekCoordinate : public vekClassBase
{
public:
    vekCoordinate() : m_xyzw{0.0, 0.0, 0.0, 1.0} {}
    vekCoordinate(double x, double y, double z) : m_xyzw{x, y, z, 1.0} {}
    // X, Y, Z and W from the four values.
    explicit vekCoordinate(const double values[4]) : m_xyzw{values[0], values[1], values[2], values[3]} {}
    vekCoordinate(const vekCoordinate& other) = default;
    ~vekCoordinate() override = default;
    vekCoordinate& operator=(const vekCoordinate& other) = default;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    void Set(double x, double y, double z)
    {
        m_xyzw[0] = x;
        m_xyzw[1] = y;
        m_xyzw[2] = z;
        m_xyzw[3] = 1.0;
    }
    // X, Y, Z of the other, W = 1.
    vekCoordinate& SetFrom(const vekCoordinate& other)
    {
        Set(other.m_xyzw[0], other.m_xyzw[1], other.m_xyzw[2]);
        return *this;
    }
    void SetFromArray(const double values[3]) { Set(values[0], values[1], values[2]); }
    void SetFromFloats(const float values[3]) { Set(values[0], values[1], values[2]); }
    void SetFromArray4(const double values[4]);
    void GetArray(double values[4]) const;
    void ToFloats(float values[4]) const;

    double GetX() const { return m_xyzw[0]; }
    double GetY() const { return m_xyzw[1]; }
    double GetZ() const { return m_xyzw[2]; }
    double GetW() const { return m_xyzw[3]; }
    // One component; W is kept.
    void SetX(double x) { m_xyzw[0] = x; }
    void SetY(double y) { m_xyzw[1] = y; }
    void SetZ(double z) { m_xyzw[2] = z; }
    // Components 0 to 3 (X, Y, Z, W); the index is not checked.
    double GetComponent(int index) const { return m_xyzw[index]; }
    double& operator[](int index) { return m_xyzw[index]; }
    double operator[](int index) const { return m_xyzw[index]; }
    double* GetData() { return m_xyzw; }
    const double* GetData() const { return m_xyzw; }

    // Arithmetic on X, Y and Z; W never changes.
    void Add(const vekCoordinate& other)
    {
        m_xyzw[0] += other.m_xyzw[0];
        m_xyzw[1] += other.m_xyzw[1];
        m_xyzw[2] += other.m_xyzw[2];
    }
    vekCoordinate& operator+=(const vekCoordinate& other)
    {
        Add(other);
        return *this;
    }
    void Subtract(const vekCoordinate& other)
    {
        m_xyzw[0] -= other.m_xyzw[0];
        m_xyzw[1] -= other.m_xyzw[1];
        m_xyzw[2] -= other.m_xyzw[2];
    }
    void Scale(double factor)
    {
        m_xyzw[0] *= factor;
        m_xyzw[1] *= factor;
        m_xyzw[2] *= factor;
    }
    // Each component becomes the other's where the other's is strictly greater (smaller).
    void SetToMax(const vekCoordinate& other);
    void SetToMin(const vekCoordinate& other);
    // out = this + (other - this) / 2 per component; out's W is not touched.
    void GetMidpoint(const vekCoordinate& other, vekCoordinate& out) const;

    // Equal when the distance lies within 1e-9; W is not compared.
    bool operator==(const vekCoordinate& other) const { return Distance(other) <= vekZERO_VALUE; }
    bool operator!=(const vekCoordinate& other) const { return !(*this == other); }
    double Distance(const vekCoordinate& other) const
    {
        const double dx = m_xyzw[0] - other.m_xyzw[0];
        const double dy = m_xyzw[1] - other.m_xyzw[1];
        const double dz = m_xyzw[2] - other.m_xyzw[2];
        // The built-in is what std::sqrt calls; it keeps <cmath> out of this widely included header.
        return __builtin_sqrt(dx * dx + dy * dy + dz * dz);
    }
    double GetMagnitude() const;
    // vector = unit(other - this); false when the points lie within 1e-9 of each other,
    // the vector then holding the unnormalised difference.
    bool GetVectorTo(const vekCoordinate& other, vekVector& vector) const;

    // out = this + v * d / |v| (X, Y, Z; out's W untouched); a vector of length within
    // 1e-9 is used unscaled. out may be this coordinate.
    void OffsetAlong(const vekVector& v, double d, vekCoordinate& out) const;
    void MoveAlong(const vekVector& v, double d) { OffsetAlong(v, d, *this); }

    // Moves onto the plane (point, normal of any length) and answers the signed distance,
    // positive on the side the normal points to. A zero normal moves nothing and answers 0.
    double ProjectOntoPlane(const vekCoordinate& planePoint, const vekVector& normal);
    // out = a copy (W = 1) projected onto the plane; this point is unchanged.
    double GetProjectionOntoPlane(const vekCoordinate& planePoint, const vekVector& normal, vekCoordinate& out) const;
    // The point lies on the side the normal points to (a point on the plane is not above).
    bool IsAbovePlane(const vekCoordinate& planePoint, const vekVector& normal) const;
    // Moves to the foot on the line (point, direction) and answers the distance moved.
    // A zero direction moves the point to the line point.
    double ProjectOntoLine(const vekCoordinate& linePoint, const vekVector& direction);
    // out = the foot on the line; answers the distance from it.
    double GetProjectionOntoLine(const vekCoordinate& linePoint, const vekVector& direction, vekCoordinate& out) const;
    // Distance to the segment a-b; nearest is set to the closest point of the segment.
    double DistanceToSegment(const vekCoordinate& a, const vekCoordinate& b, vekCoordinate& nearest) const;

    // The same operations with the plane or line given as a point with direction.
    double ProjectOntoPlaneVPoint(const vekVPoint& plane);
    double GetProjectionOntoPlane(const vekVPoint& plane, vekCoordinate& out) const;
    bool IsAbovePlane(const vekVPoint& plane) const;
    double ProjectOntoLineVPoint(const vekVPoint& line);
    double GetProjectionOntoLine(const vekVPoint& line, vekCoordinate& out) const;

    // Move the point with direction p onto the surface: its vector becomes the surface
    // normal through its point and its point the foot on the surface. They answer the
    // surface error: positive outside for the cylinder and the sphere, positive inside
    // (towards the axis) for the cone. Only p is read and changed.
    double ProjectOntoCylinder(const vekVPoint& axis, double radius, vekVPoint& p);
    // Radius at signed distance s along the axis from its point: baseRadius + s * tan(halfAngle).
    double ProjectOntoCone(const vekVPoint& axis, double baseRadius, double halfAngle, vekVPoint& p);
    double ProjectOntoSphere(const vekCoordinate& centre, double radius, vekVPoint& p);

    // radius and z, and the angle about Z in [0, 2pi) (origin 0); with negativeBelowX the
    // open fourth quadrant (X >= 1e-9, Y <= -1e-9) gives angles in (-pi/2, 0).
    void GetCylindrical(double& radius, double& angle, double& z, bool negativeBelowX) const;
    // radius from the origin, azimuth as the cylindrical angle, elevation in [-pi/2, pi/2].
    void GetSpherical(double& radius, double& azimuth, double& elevation) const;

    // Turns the point about the line by the angle in degrees, clockwise seen from the tip
    // of the direction. A point within 1e-9 of the line stays; false (unchanged) when the
    // direction has no length.
    bool RotateAboutLine(const vekCoordinate& linePoint, const vekVector& direction, double degrees);

    // Reads three numbers separated by blanks, or by a comma and blanks; X, Y, Z set (W
    // unchanged). False, and nothing changed, when the text does not hold three numbers.
    bool FromString(const vekString& text);

private:
    double m_xyzw[4];

    static const vekMemberTableEntry s_memberTable[];
    // The member-table location of component n.
    template <int N>
    static void* ComponentAt(void* memberBase)
    {
        return &static_cast<vekCoordinate*>(memberBase)->m_xyzw[N];
    }
};
