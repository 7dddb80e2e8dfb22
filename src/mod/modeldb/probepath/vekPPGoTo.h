#pragma once
// A move to a point, with an optional R (-1e9 means not set).

#include "vekCoordinate.h"
#include "vekProbePathItem.h"

class vekPPGoTo : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPGoTo() = default;
    vekPPGoTo(const vekPPGoTo& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPGoTo(*this); }

    const vekCoordinate& GetPoint() const { return m_point; }
    void SetPoint(const vekCoordinate& point) { m_point = point; }
    double GetR() const { return m_r; }
    void SetR(double r) { m_r = r; }
    bool HasR() const;

private:
    vekCoordinate m_point;
    double m_r = -1e9;
};
