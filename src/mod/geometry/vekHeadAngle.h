#pragma once
// The orientation of an indexing probe head: the A angle (tilt), the B angle (rotation) and
// a third angle C, in degrees, with the calibration state of that orientation. Head angles
// name probe orientations ("A90.0-B-90.0") and compare with a tolerance of 1e-9; the
// calibration plays no part in comparing. No value is range-checked.
//
// Persistent as "vekHeadAngle" with the members A, B, C and the embedded Calibration.

#include "vekCalibration.h"
#include "vekClassBase.h"

class vekString;

class vekHeadAngle : public vekClassBase
{
public:
    // C lies within 1e-9 of this when the head angle has no C angle.
    static constexpr double C_MISSING = -1e9;

    // A = B = C = 0 with a calibration of state 0, as the class registry makes it.
    vekHeadAngle();
    // C = 0; the calibration is copy-constructed (state and times only).
    vekHeadAngle(double a, double b, const vekCalibration& calibration);
    vekHeadAngle(double a, double b, double c, const vekCalibration& calibration);
    // A, B and C; the calibration takes the other's state, times and errors, no file name.
    vekHeadAngle(const vekHeadAngle& other);
    // A, B and C; the calibration is assigned and keeps its own file name.
    vekHeadAngle& operator=(const vekHeadAngle& other);
    ~vekHeadAngle() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // The calibration's SetCalibrated.
    virtual void SetCalibrated(bool calibrated);
    // Store the angle and answer true; when it lies within 1e-9 of the stored one nothing
    // changes and the answer is false.
    virtual bool SetA(double a);
    virtual bool SetB(double b);
    virtual bool SetC(double c);
    // SetA, then SetB (always both); true when either changed.
    virtual bool SetAB(double a, double b);

    // A, B and C each within 1e-9 (inclusive); the calibrations are not compared.
    bool operator==(const vekHeadAngle& other) const;
    bool operator!=(const vekHeadAngle& other) const { return !(*this == other); }

    double GetA() const { return m_a; }
    double GetB() const { return m_b; }
    double GetC() const { return m_c; }
    double& GetARef() { return m_a; }
    double& GetBRef() { return m_b; }
    double& GetCRef() { return m_c; }
    // False only when C lies within 1e-9 of C_MISSING.
    bool IsCValid() const;
    void InvalidateC() { m_c = C_MISSING; }

    vekCalibration& GetCalibration() { return m_calibration; }
    const vekCalibration& GetCalibration() const { return m_calibration; }
    bool IsCalibrated() const { return m_calibration.IsCalibrated(); }

    // "A<a>-B<b>", each with one decimal and at least two characters wide ("A90.0-B-90.0").
    vekString GetName() const;

private:
    double m_a;
    double m_b;
    double m_c;
    vekCalibration m_calibration;

    static const vekMemberTableEntry s_memberTable[];
};
