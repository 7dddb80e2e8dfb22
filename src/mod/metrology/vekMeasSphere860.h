#pragma once
// A measured sphere: the nominal sphere, and the sphere fitted to the touch points of the
// valid single points, corrected by the first valid surface point's tip radius. Its error is
// the distance between the centres. A sphere that cannot be fitted gives an error marked
// not calculated.

#include "vekMeasMultiPt.h"
#include "vekSphereNew.h"

class vekMeasSphere860 : public vekMeasMultiPt
{
public:
    vekMeasSphere860();
    vekMeasSphere860(const vekMeasSphere860& other);
    ~vekMeasSphere860() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
    vekMeasSphere860* Clone() const override;

    // The nominal centre into the system (or back), then the points.
    void TransformToCsy(const vekCoordinateSystem& system) override;
    void TransformFromCsy(const vekCoordinateSystem& system) override;
    bool CalculateError(vekMeasuredError& error) const override;
    bool CalculateErrorInCsy(const vekCoordinateSystem& system, vekMeasuredError& error) const override;
    // The valid flag and more than 3 points.
    bool IsValid() const override;
    void Invalidate() const override;
    void Update() const override;

    const vekSphereNew& GetMeasuredSphere() const;
    const vekSphereNew& GetNominalSphere() const;
    // With points, the nominal's side is settled from the first valid surface point.
    void SetNominalSphere(const vekSphereNew& sphere);
    bool HasMeasuredSphere() const { return !(m_measured.GetRadius() < 0.0); }

private:
    mutable vekSphereNew m_nominal;
    mutable vekSphereNew m_measured;

    bool ErrorOfCentre(const vekCoordinate& centre, vekMeasuredError& error) const;
};
