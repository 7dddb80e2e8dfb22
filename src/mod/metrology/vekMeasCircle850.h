#pragma once
// A measured circle: the nominal circle, and the circle fitted to the touch points of the
// valid single points (projected onto the nominal plane unless told otherwise), corrected
// by the first valid surface point's tip radius. Its error is the distance of the measured
// centre from the nominal axis. A circle that cannot be fitted gives an error marked not
// calculated.

#include "vekArc.h"
#include "vekMeasMultiPt.h"

class vekMeasCircle850 : public vekMeasMultiPt
{
public:
    vekMeasCircle850();
    // Both circles (the measured one's cache too) and the projection flag.
    vekMeasCircle850(const vekMeasCircle850& other);
    ~vekMeasCircle850() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
    vekMeasCircle850* Clone() const override;

    // The nominal circle into the system (or back), then the points.
    void TransformToCsy(const vekCoordinateSystem& system) override;
    void TransformFromCsy(const vekCoordinateSystem& system) override;
    bool CalculateError(vekMeasuredError& error) const override;
    bool CalculateErrorInCsy(const vekCoordinateSystem& system, vekMeasuredError& error) const override;
    // The valid flag and more than 2 points.
    bool IsValid() const override;
    void Invalidate() const override;
    void Update() const override;

    const vekArc& GetMeasuredCircle() const;
    const vekArc& GetNominalCircle() const;
    // Does not invalidate the measured circle.
    void SetNominalCircle(const vekArc& circle);
    void SetProjectOntoNominalPlane(bool project) { m_project = project; }
    // The measured circle has been fitted.
    bool HasMeasuredCircle() const { return !(m_measured.GetRadius() < 0.0); }

private:
    mutable vekArc m_nominal;
    mutable vekArc m_measured;
    bool m_project = true;

    bool ErrorOfCentre(const vekCoordinate& centre, vekMeasuredError& error) const;
};
