#pragma once
// A rotary table as equipment and feature at once: its nominal size as a cylinder, its
// calibration (the rotation axis found by measuring a sphere at two table heights, with the
// settings of that measurement) and a reversed flag. The calibration's operations are
// reached through the table; the setters are virtual so that a table shown in the model
// database keeps its display up to date, and the operations that set the axis from sphere
// centres go through them too.

#include "vekCylinder.h"
#include "vekEquipment.h"
#include "vekFeature.h"
#include "vekRotaryCalibration.h"

// Persistent as "vekRotaryTable" with the members NominalSize, Calibration and Reversed,
// followed by its equipment part as a base section.
class vekRotaryTable : public vekEquipment, public vekFeature
{
public:
    // Nominal radius 50 (diameter 100), distance to bottom 10, distance to top 10; the
    // calibration's defaults; not reversed.
    vekRotaryTable();
    vekRotaryTable(const vekRotaryTable& other) = default;
    vekRotaryTable& operator=(const vekRotaryTable& other) = default;
    ~vekRotaryTable() override;

    void Save(vekSessionSaver& saver) const override;
    void LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader) override;
    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // Equipment part, nominal cylinder, calibration and reversed flag.
    void Assign(const vekRotaryTable& other) { *this = other; }

    double GetNominalDiameter() const { return 2.0 * m_nominalSize.GetRadius(); }
    void SetNominalDiameter(double diameter) { m_nominalSize.SetRadius(diameter / 2.0); }
    void SetNominalRadius(double radius) { m_nominalSize.SetRadius(radius); }
    void SetNominalDistanceToBottom(double distance) { m_nominalSize.SetDistanceToBottom(distance); }
    const vekCylinder& GetNominalSize() const { return m_nominalSize; }
    vekRotaryCalibration& GetCalibration() { return m_calibration; }
    const vekRotaryCalibration& GetCalibration() const { return m_calibration; }

    virtual vekVPoint GetAxis() const { return m_calibration.GetAxis(); }
    vekVPoint& GetAxisRef() { return m_calibration.GetAxisRef(); }
    virtual void SetAxis(const vekVPoint& axis) { m_calibration.SetAxis(axis); }
    virtual void SetCalibrated(bool calibrated) { m_calibration.SetCalibrated(calibrated); }
    virtual void SetDoubleHeightCalibration(bool on) { m_calibration.SetDoubleHeightCalibration(on); }
    virtual void SetPointsOnSphere(int32_t points) { m_calibration.SetPointsOnSphere(points); }
    virtual void SetTimesToMeasureSphere(int32_t times) { m_calibration.SetTimesToMeasureSphere(times); }
    virtual void SetSearchDistance(double distance) { m_calibration.SetSearchDistance(distance); }
    virtual void SetSphereRadius(double radius) { m_calibration.SetSphereRadius(radius); }
    virtual void SetApproachDistance(double distance) { m_calibration.SetApproachDistance(distance); }
    virtual void SetForm(double form) { m_calibration.SetForm(form); }
    virtual void SetEnabled(bool enabled) { m_calibration.SetEnabled(enabled); }
    // Stores the text and answers the text stored.
    virtual const vekString& SetLastCalibrated(const vekString& when);
    virtual void SetMaxRotation(double degrees) { m_calibration.SetMaxRotation(degrees); }
    virtual void SetReversed(bool reversed) { m_reversed = reversed; }

    bool IsCalibrated() const { return m_calibration.GetCalibrated(); }
    bool GetDoubleHeightCalibration() const { return m_calibration.GetDoubleHeightCalibration(); }
    bool IsDoubleHeightCalibration() const { return m_calibration.GetDoubleHeightCalibration(); }
    int32_t GetPointsOnSphere() const { return m_calibration.GetPointsOnSphere(); }
    int32_t GetTimesToMeasureSphere() const { return m_calibration.GetTimesToMeasureSphere(); }
    double GetSphereRadius() const { return m_calibration.GetSphereRadius(); }
    double GetMaxRotation() const { return m_calibration.GetMaxRotation(); }
    double GetSearchDistance() const { return m_calibration.GetSearchDistance(); }
    double GetApproachDistance() const { return m_calibration.GetApproachDistance(); }
    double GetForm() const { return m_calibration.GetForm(); }
    bool IsEnabled() const { return m_calibration.GetEnabled(); }
    const vekString& GetLastCalibrated() const { return m_calibration.GetLastCalibrated(); }
    bool IsReversed() const { return m_reversed; }

    // The axis through the bottom centre towards the top centre, double height set, through
    // this table's setters; false, nothing changed, when the centres coincide.
    bool GenerateFromCentres(const vekCoordinate& bottom, const vekCoordinate& top);
    // The same from the centres kept in the file; false when it or its section "RotaryTable"
    // is missing or the centres coincide (reported).
    bool ReadCentres(const char* fileName);
    // The calibration's SaveToFile: force makes a read-only file writable (reported).
    bool WriteCentres(const char* fileName, const vekCoordinate& bottom, const vekCoordinate& top, bool flag,
                      bool force);

private:
    vekCylinder m_nominalSize;
    vekRotaryCalibration m_calibration;
    bool m_reversed = false;

    static const vekMemberTableEntry s_memberTable[];
};
