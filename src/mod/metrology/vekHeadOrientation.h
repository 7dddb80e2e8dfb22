#pragma once
// A head angle (A tilt, B rotation, degrees) with what a measuring program needs at that
// orientation: probe offsets, the calibrated tip radius and a change-position text. It
// also owns the geometry of the head mount: four process-wide vectors (head A axis, head B
// axis, default probe vector, default secondary vector) from which every conversion
// between head angles and directions is made.
//
// The head mount is guarded: setters and readers may run on different threads, and every
// operation below reads one consistent copy of the four vectors.

#include "vekCoordinate.h"
#include "vekHeadAngle.h"
#include "vekString.h"
#include "vekVector.h"

class vekCoordinateSystem;
class vekHeadAngleInfo;

// Persistent as "vekHeadOrientation" with the members CalibratedTipRadius, ChangePosition,
// NominalOffset and CalibratedOffset, and the vekHeadAngle part as a base section.
class vekHeadOrientation : public vekHeadAngle
{
public:
    // The four vectors of the head mount, read together.
    struct Mount
    {
        vekVector m_aAxis;
        vekVector m_bAxis;
        vekVector m_probe;
        vekVector m_secondary;
    };

    // A 0, B 0, offsets 0, tip radius 0, change position "Use Default".
    vekHeadOrientation();
    vekHeadOrientation(double a, double b);
    // Angles scanned from "A%lf-B%lf" with neutral decimals; unmatched angles stay 0.
    explicit vekHeadOrientation(const vekString& text);
    // The head-angle part; offsets 0, tip radius 0, "Use Default".
    explicit vekHeadOrientation(const vekHeadAngle& headAngle);
    // Copies the head-angle part, the tip radius and the change position; the offsets start
    // at 0.
    vekHeadOrientation(const vekHeadOrientation& other);
    // Copies the head-angle part, the calibrated offset and the tip radius; the nominal
    // offset and the change position of this object stay.
    vekHeadOrientation& operator=(const vekHeadOrientation& other);
    ~vekHeadOrientation() override;
    // Copies only the head-angle part.
    void AssignHeadAngle(const vekHeadAngle& headAngle);
    // A full copy: angles, calibration, both offsets, tip radius and change position (for
    // values that hold an orientation, such as moves).
    void AssignAll(const vekHeadOrientation& other);

    void Save(vekSessionSaver& saver) const override;
    void LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader) override;
    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Store the value exactly; a change of more than 1e-9 marks the orientation not
    // calibrated. True when changed.
    bool SetA(double a) override;
    bool SetB(double b) override;
    bool SetAB(double a, double b) override;
    virtual void SetNominalOffset(const vekCoordinate& offset) { m_nominalOffset = offset; }
    virtual void SetCalibratedOffset(const vekCoordinate& offset) { m_calibratedOffset = offset; }
    virtual void SetCalibratedTipRadius(double radius) { m_calibratedTipRadius = radius; }
    // The reference direction at right angles to a stylus mounted along v.
    virtual vekVector GetStylusSecondaryVector(const vekVector& v) const;
    // Axis 1 sets A, axis 2 sets B, any other axis nothing.
    void SetAngleOfAxis(double value, int axis);

    vekCoordinate& GetNominalOffset() { return m_nominalOffset; }
    const vekCoordinate& GetNominalOffset() const { return m_nominalOffset; }
    vekCoordinate& GetCalibratedOffset() { return m_calibratedOffset; }
    const vekCoordinate& GetCalibratedOffset() const { return m_calibratedOffset; }
    double GetCalibratedTipRadius() const { return m_calibratedTipRadius; }
    const vekString& GetChangePosition() const { return m_changePosition; }

    // "A%.1lf-B%.1lf".
    vekString ToText() const;
    // Sets A and B from "A%lf-B%lf"; false, nothing changed, unless both numbers are found.
    bool SetFromText(const vekString& text);

    // The stylus direction in machine coordinates.
    vekVector GetProbeVector() const;
    // The default secondary vector turned by A and B.
    vekVector GetSecondaryVector() const;
    void CalcPrimaryAndSecondary(const vekVector& v, vekVector& primary, vekVector& secondary) const;
    // A direction given at A 0 B 0 turned to this orientation.
    vekVector RotateToOrientation(const vekVector& v) const;
    void GetProbeAxes(vekVector& x, vekVector& y, vekVector& z) const;
    vekCoordinateSystem& GetProbeCoordinateSystem(vekCoordinateSystem& system) const;
    // The head A axis turned about the head B axis by the angle in radians.
    static vekVector GetAAxisAtB(double radians);
    // The nominal offset from an offset given at A 0 B 0.
    void CalcNominalOffset(const vekCoordinate& offset);

    void SetFromProbeVector(const vekVector& v);
    void SetFromSecondaryVector(const vekVector& w);
    // The angles for stylus direction v and secondary direction w, limited and rounded by
    // the head's limits; tolerances of 0 switch their checks off. False when the result is
    // out of reach or out of tolerance; the angles are then left unchanged.
    bool SetFromVectors(const vekVector& v, const vekVector& w, const vekHeadAngleInfo& limits, double maxARounding,
                        double maxSecondaryDeviation, double minimumA);
    // The angles that point a stylus mounted along `stylus` (at A 0 B 0) against `target`
    // with its secondary along w. False as SetFromVectors.
    bool SetFromStylusAlignment(const vekVector& stylus, const vekVector& target, const vekVector& w,
                                const vekHeadAngleInfo& limits);
    // Rounds an indexed head's angles to increment 0 and clamps them to the ranges; the
    // calibration stays.
    void Validate(const vekHeadAngleInfo& limits);
    // A within 0.001 and B, wrapped into [-180, 180), within 0.001.
    bool IsEqual(const vekHeadOrientation& other) const;

    // Head mount. A missing or invalid file, or an incomplete triple, changes nothing.
    static void LoadHeadAxes(const char* configFileName);
    static Mount GetMount();
    static void SetMount(const Mount& mount);
    static void SetHeadAAxis(const vekVector& v);
    static vekVector GetHeadAAxis();
    static void SetHeadBAxis(const vekVector& v);
    static vekVector GetHeadBAxis();
    static void SetDefaultProbeVector(const vekVector& v);
    static vekVector GetDefaultProbeVector();
    static void SetDefaultSecondaryVector(const vekVector& v);
    static vekVector GetDefaultSecondaryVector();
    // Any of the four differs from its default.
    static bool HeadMountChanged();
    // X = A axis, Y = default secondary, Z = B axis; the unit system unless they are
    // pairwise perpendicular.
    static vekCoordinateSystem GetHeadCoordinateSystem();
    static vekCoordinateSystem GetHeadCoordinateSystem(const Mount& mount);
    // Turns a wanted primary (stylus) and secondary direction into those the probe body must
    // take so that a stylus mounted along `stylus`, with its own secondary, meets them.
    static void TransformForStylus(const Mount& mount, const vekVector& stylus, const vekVector& stylusSecondary,
                                   vekVector& primary, vekVector& secondary);

private:
    vekCoordinate m_nominalOffset;
    vekCoordinate m_calibratedOffset;
    double m_calibratedTipRadius = 0.0;
    vekString m_changePosition;

    static const vekMemberTableEntry s_memberTable[];

    static vekVector StylusSecondary(const Mount& mount, const vekVector& v);
    // The angles for SetFromVectors without storing them; answers ok.
    static bool AnglesFromVectors(const Mount& mount, const vekVector& v, const vekVector& w,
                                  const vekHeadAngleInfo& limits, double maxARounding, double maxSecondaryDeviation,
                                  double minimumA, double& a, double& b);
};
