#pragma once
// Turns a helical scan around a cylinder or cone axis into a curve: points on the helix,
// each with the probe swept to the surface by the head-angle calculator, handed on as
// profile sections. The request and the calculator are not owned.

#include "vekHeadAngleInfo.h"
#include "vekScanConverter.h"

class vekCylinderScanInfo;
class vekHeadAngleCalculator;

class vekHelixToCurveConverter : public vekScanConverter
{
public:
    vekHelixToCurveConverter(vekPositionHandler* handler, vekMoveParameters* parameters, vekCylinderScanInfo* request,
                             const vekHeadAngleInfo& limits, vekHeadAngleCalculator* calculator);
    ~vekHelixToCurveConverter() override;

    // False, with nothing handed on, without a handler, parameters, request or calculator,
    // or for a step width that is not positive.
    bool Convert() override;

    vekCylinderScanInfo* GetScanInfo() const { return m_request; }
    void SetScanInfo(vekCylinderScanInfo* request) { m_request = request; }
    const vekHeadAngleInfo& GetHeadAngleInfo() const { return m_limits; }
    void SetHeadAngleInfo(const vekHeadAngleInfo& limits) { m_limits = limits; }
    vekHeadAngleCalculator* GetCalculator() const { return m_calculator; }

private:
    vekCylinderScanInfo* m_request;
    vekHeadAngleInfo m_limits;
    vekHeadAngleCalculator* m_calculator;
};
