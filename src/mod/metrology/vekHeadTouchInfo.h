#pragma once
// What a head-touch calculation works with: the current tip position and head angle, the
// head-angle calculator, the move parameters (all owned by the caller, who keeps them alive
// while the info is used), the two zone multipliers of the head-touch type update, the
// configured head-touch type and the narrow-B-tolerance switch.

class vekCoordinate;
class vekHeadAngle;
class vekHeadAngleCalculator;
class vekMoveParameters;
class vekRange;

class vekHeadTouchInfo
{
public:
    // Axis numbers of GetAxisRange.
    static constexpr int AXIS_A = 9;
    static constexpr int AXIS_B = 10;

    vekHeadTouchInfo(vekCoordinate* tipPosition, vekHeadAngle* headAngle, vekHeadAngleCalculator* calculator,
                     vekMoveParameters* moveParameters);
    vekHeadTouchInfo(const vekHeadTouchInfo&) = default;
    vekHeadTouchInfo& operator=(const vekHeadTouchInfo&) = default;
    virtual ~vekHeadTouchInfo();

    vekCoordinate* GetTipPosition() const { return m_tipPosition; }
    vekHeadAngle* GetHeadAngle() const { return m_headAngle; }
    vekHeadAngleCalculator* GetHeadAngleCalculator() const { return m_calculator; }
    vekMoveParameters* GetMoveParameters() const { return m_moveParameters; }

    double GetTooCloseZoneMultiplier() const { return m_tooCloseZoneMultiplier; }
    void SetTooCloseZoneMultiplier(double multiplier) { m_tooCloseZoneMultiplier = multiplier; }
    double GetMidZoneMultiplier() const { return m_midZoneMultiplier; }
    void SetMidZoneMultiplier(double multiplier) { m_midZoneMultiplier = multiplier; }
    int GetConfiguredType() const { return m_configuredType; }
    void SetConfiguredType(int type) { m_configuredType = type; }
    bool GetNarrowBTolerance() const { return m_narrowBTolerance; }
    void SetNarrowBTolerance(bool narrow) { m_narrowBTolerance = narrow; }
    int GetSpareFlag() const { return m_spareFlag; }
    void SetSpareFlag(int flag) { m_spareFlag = flag; }

    // The probe length of the calculator's head geometry.
    double GetProbeLength() const;
    // The head's rotation point for that tip at the current head angle.
    vekCoordinate GetHeadCentreFor(const vekCoordinate& tip) const;
    // The same for the current tip position.
    vekCoordinate GetHeadCentre() const;
    // Copies the A range (AXIS_A) or the B range (AXIS_B) of the head-axis limits; other
    // axes leave the range unchanged.
    void GetAxisRange(int axis, vekRange& range) const;

private:
    vekCoordinate* m_tipPosition;
    vekHeadAngle* m_headAngle;
    vekHeadAngleCalculator* m_calculator;
    vekMoveParameters* m_moveParameters;
    double m_tooCloseZoneMultiplier = -1.0;
    double m_midZoneMultiplier = -1.0;
    int m_spareFlag = 0;
    int m_configuredType = -1;
    bool m_narrowBTolerance = false;
};
