#pragma once
// Handler of point answers (PtMeas, Get, AvrRadius, GetChangeToolAction, JQCalibrate and the
// self-centring touches). A line of point fields is a measured point; a position with the
// three tool angles is a position report; a sphere centre with its sphericity is a
// calibration result. Other lines are ignored.
//
// Every line is read into a fresh point: a line without IJK gives a point without a
// direction (0, 0, 0), never the direction of the line before.

#include "vekRxHDLR.h"

class vekVPoint;

class vekRxPointHDLR : public vekRxHDLR
{
public:
    explicit vekRxPointHDLR(zolRxEvents* serverInterface);
    ~vekRxPointHDLR() override;
    void OnData(const vekString& text) override;
    vekRxPointHDLR* Clone() const override;

    // X, Y, Z and IJK of a point answer into the point (unnormalised); further fields such
    // as ER, Tool.A and Tool.B are accepted. False for any other field.
    static bool ParsePoint(const vekString& text, vekVPoint& point);
};
