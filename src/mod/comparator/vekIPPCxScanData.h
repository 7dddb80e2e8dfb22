#pragma once
// Presents one measured point as scan data, so the I++ data formatters can write it: I, J
// and K are the approach point minus the touch point (not normalised), ER the tip radius.

#include "vekScanData.h"

class vekMeasuredPoint;

class vekIPPCxScanData : public vekScanData
{
public:
    // The point is not owned; it must outlive its use here.
    explicit vekIPPCxScanData(vekMeasuredPoint* point = nullptr) : m_point(point) {}
    ~vekIPPCxScanData() override;

    void SetPoint(vekMeasuredPoint* point) { m_point = point; }
    vekMeasuredPoint* GetPoint() const { return m_point; }

    double GetX() override;
    double GetY() override;
    double GetZ() override;
    double GetI() override;
    double GetJ() override;
    double GetK() override;
    int GetIJKAct() override;
    double GetTipRadius() override;
    int GetQ() override;
    double GetW() override;
    double GetToolA() override;
    double GetToolB() override;
    double GetToolC() override;
    double GetRotCorrA() override;
    double GetRotCorrB() override;
    double GetRotCorrC() override;

private:
    vekMeasuredPoint* m_point;
};
