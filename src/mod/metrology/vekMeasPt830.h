#pragma once
// Measured point: the distance between the nominal point and the corrected measured point (the
// error mode is not used).

#include "vekMeasSinglePt.h"

class vekMeasPt830 : public vekMeasSinglePt
{
public:
    vekMeasPt830() = default;
    vekMeasPt830(const vekMeasPt830& other) = default;
    using vekMeasSinglePt::vekMeasSinglePt;
    ~vekMeasPt830() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();
    vekMeasPt830* Clone() const override;

protected:
    bool ComputeDeviation(const vekMeasuredPoint& measured, vekVPoint& nominal, double& value,
                          vekCoordinate& corrected) const override;
    bool HasErrorFormula() const override { return true; }
};
