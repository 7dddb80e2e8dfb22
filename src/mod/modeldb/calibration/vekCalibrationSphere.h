#pragma once
// The calibration part for a reference sphere on a stalk: a sphere of known radius whose
// stalk leaves it in a given direction, with the stalk's radius and the clearance probing
// keeps from it. Its values show as "Type specific parameters"; it is refused by the
// manager's property add while its radius is not positive; its bounding box covers the
// sphere and 50 units of stalk once it is located.

#include "vekCalibrationPart.h"
#include "vekVector.h"

class vekCalibrationSphere : public vekCalibrationPart
{
public:
    // Type "Sphere", radius 0, stalk clearance 7, stalk radius 5, stalk direction (0, 0, 1),
    // five touch points, and the base's defaults.
    vekCalibrationSphere(const vekString& name, vekCalPartMGR* manager);
    ~vekCalibrationSphere() override;

    const vekMemberTableEntry* GetMemberTable() const override;
    static const vekMemberTableEntry s_memberTable[];

    double GetSphereRadius() const { return m_sphereRadius; }
    double GetNominalSize() const override { return m_sphereRadius; }
    double GetStalkClearance() const { return m_stalkClearance; }
    const vekVector& GetStalkDirection() const { return m_stalkDirection; }
    double GetStalkRadius() const { return m_stalkRadius; }
    int GetNumberOfTouchPoints() const { return m_numberOfTouchPoints; }
    // Each sets the member and its node under "Type specific parameters".
    void SetSphereRadius(double radius);
    void SetStalkRadius(double radius);
    void SetStalkClearance(double clearance);
    // Kept as given, not normalised.
    void SetStalkDirection(const vekVector& direction);

    void SetDefaults() override;
    bool IsValid() const override { return m_sphereRadius > 0; }
    void UpdateGeometry() override;
    void ComputeBounds() override { UpdateGeometry(); }

    void BuildDisplayProperties() override;
    void UpdateDisplay() override;
    void UpdateTypeDisplay();
    void ReadDisplayProperties() override;
    void FillDialogParameters(vekParameterList& list) const override;
    void ApplyDialogParameters(const vekParameterList& list) override;
    // Sections "General" and "Custom". The clearance is read from "Stalk Clearance" or,
    // when that is absent, from "StalkClearance", the name it is saved under. A bad value
    // in either section is reported and nothing is taken.
    bool LoadFromConfigFile(const vekString& fileName) override;
    // The values the loader's element holds; absent ones leave their members unchanged.
    void UpdateFromLoader(vekSessionLoader& loader) override;
    void WriteProperties(vekDataSaver& saver) const override;

protected:
    // A sphere's values (the manager copies by the source's type).
    void CopyKindValues(const vekCalibrationPart& other) override;
    // Section "General", then section "Custom".
    void CheckConfigFile(vekConfig& config, vekString& faults) const override;

private:
    double m_sphereRadius = 0;
    double m_stalkClearance = 0;
    vekVector m_stalkDirection;
    double m_stalkRadius = 0;
    int32_t m_numberOfTouchPoints = 5;
};
