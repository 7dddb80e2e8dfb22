#pragma once
// What the calibration of a rotary table found and how it is to be done again: the axis of
// rotation (a point on it and its direction), whether and when the table was calibrated,
// and the settings of the sphere measurement. The axis can be derived from the centres of a
// sphere measured at two table heights; those centres can be kept in an INI file, section
// "RotaryTable", keys "BottomCentre" and "TopCentre" ("%.16e %.16e %.16e" each).
//
// Kept beside the rotary-table feature, which holds one by value: it needs nothing above
// foundation and geometry.

#include "vekClassBase.h"
#include "vekString.h"
#include "vekVPoint.h"

#include <cstdint>

class vekCoordinate;

// Persistent as "vekRotaryCalibration" with the members Axis, Calibrated, LastCalibrated,
// DoubleHeightCalibration, PointsOnSphere, TimesToMeasureSphere, SphereRadius, MaxRotation,
// SearchDistance, ApproachDistance, Enabled and Form.
class vekRotaryCalibration : public vekClassBase
{
public:
    // Everything zero, false or empty; the axis direction is the zero vector.
    vekRotaryCalibration();
    vekRotaryCalibration(const vekRotaryCalibration& other) = default;
    vekRotaryCalibration& operator=(const vekRotaryCalibration& other) = default;
    ~vekRotaryCalibration() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    vekClassBase* Clone() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* Create();

    virtual vekVPoint& GetAxis() { return m_axis; }
    const vekVPoint& GetAxis() const { return m_axis; }
    vekVPoint& GetAxisRef() { return m_axis; }
    // The six setters that a derived table overrides to keep its display up to date.
    virtual void SetAxis(const vekVPoint& axis) { m_axis = axis; }
    virtual void SetCalibrated(bool calibrated) { m_calibrated = calibrated; }
    virtual void SetDoubleHeightCalibration(bool doubleHeight) { m_doubleHeightCalibration = doubleHeight; }
    virtual void SetPointsOnSphere(int32_t points) { m_pointsOnSphere = points; }
    virtual void SetTimesToMeasureSphere(int32_t times) { m_timesToMeasureSphere = times; }

    bool GetCalibrated() const { return m_calibrated; }
    bool GetEnabled() const { return m_enabled; }
    const vekString& GetLastCalibrated() const { return m_lastCalibrated; }
    bool GetDoubleHeightCalibration() const { return m_doubleHeightCalibration; }
    bool IsDoubleHeightCalibration() const { return m_doubleHeightCalibration; }
    int32_t GetPointsOnSphere() const { return m_pointsOnSphere; }
    int32_t GetTimesToMeasureSphere() const { return m_timesToMeasureSphere; }
    double GetSphereRadius() const { return m_sphereRadius; }
    double GetMaxRotation() const { return m_maxRotation; }
    double GetSearchDistance() const { return m_searchDistance; }
    double GetApproachDistance() const { return m_approachDistance; }
    double GetForm() const { return m_form; }

    void SetSearchDistance(double distance) { m_searchDistance = distance; }
    void SetSphereRadius(double radius) { m_sphereRadius = radius; }
    void SetApproachDistance(double distance) { m_approachDistance = distance; }
    void SetForm(double form) { m_form = form; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    void SetMaxRotation(double degrees) { m_maxRotation = degrees; }
    void SetLastCalibrated(const vekString& when) { m_lastCalibrated = when; }

    // Copies every member of the other calibration.
    void CopyFrom(const vekRotaryCalibration& other) { *this = other; }

    // The axis through the bottom centre towards the top centre (unit direction), marked as
    // a double-height calibration, both through the virtual setters. False, nothing changed,
    // when the centres coincide (within 1e-9).
    bool SetAxisFromCentres(const vekCoordinate& bottom, const vekCoordinate& top);
    // Reads the two centres from the file and sets the axis from them. False when the file
    // is missing, has no section "RotaryTable", or the centres coincide; centres that
    // coincide (both keys missing, or equal values) are reported to the error manager.
    bool LoadFromFile(const char* fileName);
    // Writes the two centres to the file (created when missing). A read-only file makes the
    // answer false and stays as it is, unless force is set: then it is made writable first
    // and that is reported to the error manager. flag is not used.
    bool SaveToFile(const char* fileName, const vekCoordinate& bottom, const vekCoordinate& top, bool flag, bool force);

    // The axis through the bottom centre with the unit direction towards the top centre;
    // false, axis unchanged, when the centres coincide. Holders that show the axis set it
    // through their own setters.
    static bool AxisFromCentres(const vekCoordinate& bottom, const vekCoordinate& top, vekVPoint& axis);
    // The axis from the centres kept in the file, as LoadFromFile takes it (reports included).
    static bool AxisFromFile(const char* fileName, vekVPoint& axis);

private:
    vekVPoint m_axis;
    bool m_calibrated = false;
    bool m_enabled = false;
    vekString m_lastCalibrated;
    bool m_doubleHeightCalibration = false;
    int32_t m_pointsOnSphere = 0;
    int32_t m_timesToMeasureSphere = 0;
    double m_sphereRadius = 0.0;
    double m_maxRotation = 0.0;
    double m_searchDistance = 0.0;
    double m_approachDistance = 0.0;
    double m_form = 0.0;

    static const vekMemberTableEntry s_memberTable[];
};
