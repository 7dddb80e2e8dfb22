#pragma once
// Measured line: the distance of the corrected measured point from the nominal line (point and
// direction); mode 2 reports the foot of the corrected point.

#include "vekMeasSinglePt.h"

class vekMeasLine840 : public vekMeasSinglePt
{
public:
    vekMeasLine840() = default;
    vekMeasLine840(const vekMeasLine840& other) = default;
    using vekMeasSinglePt::vekMeasSinglePt;
    ~vekMeasLine840() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
    vekMeasLine840* Clone() const override;

protected:
    bool ComputeDeviation(const vekMeasuredPoint& measured, vekVPoint& nominal, double& value,
                          vekCoordinate& corrected) const override;
    bool HasErrorFormula() const override { return true; }
};
