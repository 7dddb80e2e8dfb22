/*
 * Holds the geometry of one circular scan as plain values, without checking or normalising them.
 * Callers fill it through the setters and duplicate it through Clone.
 */
#pragma once
// A circular scan: origin, start position, normal, and the delta, sfa and step-width angles.

#include "vekAngle.h"
#include "vekCoordinate.h"
#include "vekProbePathItem.h"
#include "vekVector.h"

class vekPPScanOnCircle : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPScanOnCircle() = default;
    vekPPScanOnCircle(const vekPPScanOnCircle& other) = default;

    // The new object belongs to the caller.
    vekProbePathItem* Clone() const override { return new vekPPScanOnCircle(*this); }

    const vekCoordinate& GetOrigin() const { return m_origin; }
    void SetOrigin(const vekCoordinate& origin) { m_origin = origin; }
    const vekCoordinate& GetStartPos() const { return m_startPos; }
    void SetStartPos(const vekCoordinate& startPos) { m_startPos = startPos; }
    const vekVector& GetNormal() const { return m_normal; }
    void SetNormal(const vekVector& normal) { m_normal = normal; }
    const vekAngle& GetDelta() const { return m_delta; }
    void SetDelta(const vekAngle& delta) { m_delta = delta; }
    const vekAngle& GetSfa() const { return m_sfa; }
    void SetSfa(const vekAngle& sfa) { m_sfa = sfa; }
    const vekAngle& GetStepW() const { return m_stepW; }
    void SetStepW(const vekAngle& stepW) { m_stepW = stepW; }

private:
    vekCoordinate m_origin;
    vekCoordinate m_startPos{1.0, 0.0, 0.0};
    vekVector m_normal{0.0, 0.0, 1.0};
    // The second argument is in degrees. The probe path writer leaves out these three angles when
    // they equal 360, 180 and 15, and the reader then relies on the defaults here, so a change
    // must be made in both places.
    vekAngle m_delta{0, 360.0};
    vekAngle m_sfa{0, 180.0};
    vekAngle m_stepW{0, 15.0};
};
