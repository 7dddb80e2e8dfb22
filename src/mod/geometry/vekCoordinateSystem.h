#pragma once
// A named frame: an origin and three axes, both in a parent frame. The rows of the
// rotation block of the matrix are the system's X, Y and Z axes in parent components; the
// matrix's translation stays 0 and the origin lives only in Origin. Converting a point
// into the system gives R (p - origin), out of it R^T p + origin.
//
// Angles at this interface are degrees. Euler order texts are three axis letters out of
// X, Y and Z (any case, one of the twelve sequences "XYZ" ... "ZYZ") and an optional frame
// letter: "r" for rotating axes (turns about the frame's own, already turned axes), any
// other letter or none for static axes (turns about the fixed parent axes in the order of
// the letters). An order text outside these is reported to the error manager and the
// operation answers false, changing nothing.

#include "vekClassBase.h"
#include "vekCoordinate.h"
#include "vekMatrix.h"
#include "vekString.h"

class vekVector;
class vekVPoint;

// Persistent as "vekCoordinateSystem" with the members Name, Origin, Matrix and
// DefaultOrder.
class vekCoordinateSystem : public vekClassBase
{
public:
    // Named "NOTSET", the zero transformation (origin 0, unit rotation), order "XYZr".
    vekCoordinateSystem();
    explicit vekCoordinateSystem(const vekString& name);
    vekCoordinateSystem(const vekCoordinateSystem& other);
    // A copy of the other with the given name.
    vekCoordinateSystem(const vekString& name, const vekCoordinateSystem& other);
    vekCoordinateSystem& operator=(const vekCoordinateSystem& other);
    ~vekCoordinateSystem() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Copies name, origin, matrix and order.
    virtual void Assign(const vekCoordinateSystem& other);
    // Names equal (ignoring case), origins within 1e-9, all sixteen matrix elements exactly
    // equal and orders equal (ignoring case).
    bool operator==(const vekCoordinateSystem& other) const;
    bool operator!=(const vekCoordinateSystem& other) const { return !(*this == other); }

    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }
    vekCoordinate& GetOrigin() { return m_origin; }
    const vekCoordinate& GetOrigin() const { return m_origin; }
    void SetOrigin(const vekCoordinate& origin) { m_origin = origin; }
    void ResetOrigin() { m_origin.Set(0.0, 0.0, 0.0); }
    const vekMatrix& GetMatrix() const { return m_matrix; }
    const vekString& GetDefaultOrder() const { return m_defaultOrder; }
    void SetDefaultOrder(const vekString& order) { m_defaultOrder = order; }
    // Unit rotation and origin 0; name and order stay.
    void Reset();
    // The rotation can be inverted (|determinant| above 1e-8).
    bool IsInvertible() const;

    // Reset, then the origin and the axes as given (neither normalised nor made orthogonal).
    void SetFromAxes(const vekCoordinate& origin, const vekVector& x, const vekVector& y, const vekVector& z);
    // The axes in parent components.
    void GetAxes(vekVector& x, vekVector& y, vekVector& z) const;
    // unit(X x Y) has the sense of Z; false also when X and Y are parallel.
    bool IsRightHanded() const;

    // Conversions into the system (in place, or into out).
    void PointToCsy(vekCoordinate& point) const;
    void PointToCsyCopy(const vekCoordinate& point, vekCoordinate& out) const;
    void VectorToCsy(vekVector& vector) const;
    void VPointToCsy(vekVPoint& point) const;
    // Conversions out of the system into the parent.
    void PointFromCsy(vekCoordinate& point) const;
    void PointFromCsyCopy(const vekCoordinate& point, vekCoordinate& out) const;
    void VectorFromCsy(vekVector& vector) const;
    void VPointFromCsy(vekVPoint& point) const;

    // Moves the origin by the offset measured along the system's own axes.
    void Translate(const vekCoordinate& offset);
    void TranslateX(double d);
    void TranslateY(double d);
    void TranslateZ(double d);
    // Turns the frame by +degrees about its own X, Y or Z axis; the origin stays.
    void RotateX(double degrees);
    void RotateY(double degrees);
    void RotateZ(double degrees);
    // R becomes S R with S the rotation matrix about the axis (used as given): the frame
    // turns by -degrees about the axis, the opposite sense to RotateX, RotateY, RotateZ.
    void RotateAbout(const vekVector& axis, double degrees);
    // Turns the frame so that its Z axis points along the direction.
    void RotateToDirection(const vekVector& direction);
    // The origin moves by M's translation measured along the system's axes, then R becomes
    // Rm R.
    void ApplyTransform(const vekMatrix& m);
    // R becomes Rm R and the origin moves by -Rm^-1 t, so that a system in its zero
    // transformation then converts points as M does. The origin stays when Rm cannot be
    // inverted.
    void ApplyMatrix(const vekMatrix& m);
    // Turns the whole frame, origin and axes, about the line (parent frame) as a point
    // turned by vekCoordinate::RotateAboutLine; the result is always right-handed.
    void RotateAboutLine(const vekVPoint& line, double degrees);

    // R becomes the rotation of the angles in the order; the origin stays.
    bool SetEulerAngles(double a, double b, double c, const vekString& order);
    // Turns about the fixed parent axes in the order of the three letters: SetEulerAngles
    // (c, b, a) with the letters reversed and rotating axes.
    bool SetEulerAnglesFixed(double a, double b, double c, const vekString& order);
    // The angles of R in the order: first and third in [-180, 180], or with normalise in
    // [0, 360); the outputs stay unchanged on failure.
    bool GetEulerAngles(double& a, double& b, double& c, const vekString& order, bool normalise) const;
    // GetEulerAngles in the default order, without normalising.
    bool GetDefaultEulerAngles(double& a, double& b, double& c) const;
    // The "XYZr" angles of a proper rotation, read off the matrix.
    void GetXYZAngles(double& a, double& b, double& c) const;

    // out becomes the inner system placed inside this one, expressed in this system's
    // parent; out keeps its name and order and may be this system or the inner one.
    void Compose(const vekCoordinateSystem& inner, vekCoordinateSystem& out) const;
    // Compose (inner, this).
    void Transform(const vekCoordinateSystem& inner);
    // Afterwards the conversions into and out of the system swap. False, reported and
    // unchanged, when the rotation cannot be inverted.
    bool Invert();
    // Two axis rotations (degrees) that turn the system's axes back onto the parent axes:
    // first about the primary axis by -primaryAngle, then about the secondary axis by
    // -secondaryAngle.
    void GetPrimarySecondaryRotation(vekVector& primaryAxis, double& primaryAngle, vekVector& secondaryAxis,
                                     double& secondaryAngle) const;
    // out = the system between this one (t = 0) and the other (t = 1).
    void Interpolate(const vekCoordinateSystem& other, double t, vekCoordinateSystem& out) const;

private:
    vekString m_name;
    vekCoordinate m_origin;
    vekMatrix m_matrix;
    vekString m_defaultOrder;

    static const vekMemberTableEntry s_memberTable[];

    // R becomes S R for the 3 by 3 block of step; translation and row 3 stay.
    void PreMultiplyRotation(const vekMatrix& step);
};
