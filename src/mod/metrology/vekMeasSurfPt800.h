#pragma once
// Measured surface point: the deviation from the nominal surface, by error mode (0: along the
// line from the nominal point to the corrected point; 1: along the nominal normal; 2: as 1,
// reported at the foot on the nominal plane).

#include "vekMeasSinglePt.h"

class vekMeasSurfPt800 : public vekMeasSinglePt
{
public:
    vekMeasSurfPt800() = default;
    vekMeasSurfPt800(const vekMeasSurfPt800& other) = default;
    using vekMeasSinglePt::vekMeasSinglePt;
    ~vekMeasSurfPt800() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
    vekMeasSurfPt800* Clone() const override;

protected:
    bool ComputeDeviation(const vekMeasuredPoint& measured, vekVPoint& nominal, double& value,
                          vekCoordinate& corrected) const override;
    bool HasErrorFormula() const override { return true; }
};
