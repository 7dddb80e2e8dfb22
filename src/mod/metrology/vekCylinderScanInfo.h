#pragma once
// A scan along a helix on a cylinder or cone: the centre axis, the start point on the
// surface, the angle swept (Delta, signed: 0 or more anticlockwise), the surface angle
// (Sfa) that says on which side of the surface the probe touches, the angular step, the
// rise per turn, the surface-angle threshold, a 5-axis flag and a scan-speed selector.
// Every derived value is computed on each call.

#include "vekAngle.h"
#include "vekBaseInfo.h"
#include "vekCoordinate.h"
#include "vekVPoint.h"

class vekCone;

class vekCylinderScanInfo : public vekBaseInfo
{
public:
    enum SfaType
    {
        PLANE = 0,
        INNER = 1,
        OUTER = 2
    };

    vekCylinderScanInfo();
    vekCylinderScanInfo(const vekVPoint& centreAxis, const vekCoordinate& startPoint, const vekAngle& delta,
                        const vekAngle& sfa, const vekAngle& stepW, double helicalPitch, bool do5AxisScan,
                        const vekAngle& sfaThreshold, int scanSpeed);
    vekCylinderScanInfo(const vekCylinderScanInfo& other);
    // Copies every field of this class (not the tag and the error); answers a copy.
    vekCylinderScanInfo Assign(const vekCylinderScanInfo& other);
    vekCylinderScanInfo& operator=(const vekCylinderScanInfo& other);
    ~vekCylinderScanInfo() override;

    const vekVPoint& GetCentreAxis() const { return m_centreAxis; }
    void SetCentreAxis(const vekVPoint& axis) { m_centreAxis = axis; }
    const vekCoordinate& GetStartPoint() const { return m_startPoint; }
    void SetStartPoint(const vekCoordinate& point) { m_startPoint = point; }
    const vekAngle& GetDelta() const { return m_delta; }
    void SetDelta(const vekAngle& delta) { m_delta = delta; }
    const vekAngle& GetSfa() const { return m_sfa; }
    void SetSfa(const vekAngle& sfa) { m_sfa = sfa; }
    const vekAngle& GetStepW() const { return m_stepW; }
    void SetStepW(const vekAngle& step) { m_stepW = step; }
    double GetHelicalPitch() const { return m_helicalPitch; }
    void SetHelicalPitch(double pitch) { m_helicalPitch = pitch; }
    bool GetDo5AxisScan() const { return m_do5AxisScan; }
    void SetDo5AxisScan(bool on) { m_do5AxisScan = on; }
    int GetScanSpeed() const { return m_scanSpeed; }
    void SetScanSpeed(int selector) { m_scanSpeed = selector; }
    const vekAngle& GetSfaThreshold() const { return m_sfaThreshold; }
    void SetSfaThreshold(const vekAngle& threshold) { m_sfaThreshold = threshold; }

    // |Delta| / 360 degrees.
    double GetTurns() const;
    bool IsAntiClockwise() const { return m_delta.GetRadians() >= 0.0; }
    // Rise per turn times the turns.
    double GetTotalHeight() const;
    // Distance of the start point from the axis line.
    double GetRadius() const;
    // The radius plus cos(Sfa) times the offset (the tip radius).
    double GetRadiusAt(double offset) const;
    // Unit vector from the axis to the start point; zero for a start point on the axis.
    vekVector GetRadialVector() const;
    // The radial vector turned towards the axis direction by Sfa.
    vekVector GetSurfaceVector() const;
    // The surface vector turned about the axis by Delta.
    vekVector GetEndSurfaceVector() const;
    // INNER within the threshold of 180 degrees, OUTER within it of 0 (or 360), else PLANE.
    int GetSfaType() const;
    bool IsInner() const { return GetSfaType() == INNER; }
    // Helix length of one angular step at the offset.
    double GetPointPitch(double offset) const;
    double GetHelixLength(double offset) const;
    // The angular step whose helix length on the surface is the pitch; 0 when the helix
    // has no length per turn (radius and rise both 0).
    vekAngle GetStepForPointPitch(double pointPitch) const;
    // Where the helix ends, moved by the offset along the surface. Finite for every surface
    // angle: angles within 1e-9 degrees of 0, 180 and 360 (where the radial shift would
    // grow without bound) give no radial shift, as those angles themselves do.
    vekCoordinate GetEndPoint(double offset) const;
    vekCone GetCone() const;

    // Every stored and derived value equal (1e-9); the tag and the error are not compared.
    bool operator==(const vekCylinderScanInfo& other) const;
    bool operator!=(const vekCylinderScanInfo& other) const { return !(*this == other); }

private:
    void CopyFields(const vekCylinderScanInfo& other);

    vekVPoint m_centreAxis;
    vekCoordinate m_startPoint;
    vekAngle m_delta;
    vekAngle m_sfa;
    vekAngle m_stepW;
    double m_helicalPitch = 0.0;
    bool m_do5AxisScan = false;
    int m_scanSpeed = 1;
    vekAngle m_sfaThreshold;
};
