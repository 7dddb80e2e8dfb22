#pragma once
// The settings that move generation reads: approach, search and retract distances, the
// tip, two scan speed and acceleration pairs, the point pitch, the chord tolerance and head
// angle of helix conversion, the head-touch type, the measuring method, soft limits and
// machine travels, and values that only this record's accessors and copies touch. Soft
// limits, travels and the maximum Z speed are loaded from a configuration file.

#include "vekHelicalTouchInfo.h"
#include "vekListenerCO.h"
#include "vekString.h"

class vekCoordinate;

class vekMoveParameters : public vekListenerCO
{
public:
    // Soft limits of a record that no file has limited: every point of any machine lies
    // inside them. A configuration file without a limit key gives this value too.
    static constexpr double UNLIMITED_SOFT_LIMIT = 1000000.0;
    // Travels below this are raised to it when a file is loaded.
    static constexpr double MINIMUM_TRAVEL = 100000.0;

    vekMoveParameters();
    // Copies every field, the file name and the helical touch settings; no listeners.
    vekMoveParameters(const vekMoveParameters& other);
    vekMoveParameters& operator=(const vekMoveParameters& other);
    ~vekMoveParameters() override;
    void Assign(const vekMoveParameters& other);

    double GetStoredValue1() const { return m_values.storedValue1; }
    void SetStoredValue1(double value) { m_values.storedValue1 = value; }
    double GetStoredValue2() const { return m_values.storedValue2; }
    void SetStoredValue2(double value) { m_values.storedValue2 = value; }
    double GetStoredValue3() const { return m_values.storedValue3; }
    void SetStoredValue3(double value) { m_values.storedValue3 = value; }
    double GetStoredValue4() const { return m_values.storedValue4; }
    void SetStoredValue4(double value) { m_values.storedValue4 = value; }
    double GetStoredValue5() const { return m_values.storedValue5; }
    void SetStoredValue5(double value) { m_values.storedValue5 = value; }
    double GetStoredValue6() const { return m_values.storedValue6; }
    void SetStoredValue6(double value) { m_values.storedValue6 = value; }
    double GetStoredValue7() const { return m_values.storedValue7; }
    void SetStoredValue7(double value) { m_values.storedValue7 = value; }
    double GetStoredValue8() const { return m_values.storedValue8; }
    void SetStoredValue8(double value) { m_values.storedValue8 = value; }
    double GetStoredValue9() const { return m_values.storedValue9; }
    void SetStoredValue9(double value) { m_values.storedValue9 = value; }
    double GetStoredValue10() const { return m_values.storedValue10; }
    void SetStoredValue10(double value) { m_values.storedValue10 = value; }
    double GetStoredValue11() const { return m_values.storedValue11; }
    void SetStoredValue11(double value) { m_values.storedValue11 = value; }
    double GetApproachDistance() const { return m_values.approachDistance; }
    void SetApproachDistance(double value) { m_values.approachDistance = value; }
    double GetSearchDistance() const { return m_values.searchDistance; }
    void SetSearchDistance(double value) { m_values.searchDistance = value; }
    double GetRetractDistance() const { return m_values.retractDistance; }
    void SetRetractDistance(double value) { m_values.retractDistance = value; }
    double GetScanSpeed() const { return m_values.scanSpeed; }
    void SetScanSpeed(double value) { m_values.scanSpeed = value; }
    double GetScanAccel() const { return m_values.scanAccel; }
    void SetScanAccel(double value) { m_values.scanAccel = value; }
    double GetAltScanSpeed() const { return m_values.altScanSpeed; }
    void SetAltScanSpeed(double value) { m_values.altScanSpeed = value; }
    double GetAltScanAccel() const { return m_values.altScanAccel; }
    void SetAltScanAccel(double value) { m_values.altScanAccel = value; }
    double GetChordTolerance() const { return m_values.chordTolerance; }
    void SetChordTolerance(double value) { m_values.chordTolerance = value; }
    double GetTipDeflection() const { return m_values.tipDeflection; }
    void SetTipDeflection(double value) { m_values.tipDeflection = value; }
    double GetActualTip() const { return m_values.actualTip; }
    void SetActualTip(double value) { m_values.actualTip = value; }
    double GetStoredValue12() const { return m_values.storedValue12; }
    void SetStoredValue12(double value) { m_values.storedValue12 = value; }
    int GetStoredInt() const { return m_values.storedInt; }
    void SetStoredInt(int value) { m_values.storedInt = value; }
    double GetStoredValue13() const { return m_values.storedValue13; }
    void SetStoredValue13(double value) { m_values.storedValue13 = value; }
    double GetStoredValue14() const { return m_values.storedValue14; }
    void SetStoredValue14(double value) { m_values.storedValue14 = value; }
    double GetStoredValue15() const { return m_values.storedValue15; }
    void SetStoredValue15(double value) { m_values.storedValue15 = value; }
    double GetStoredValue16() const { return m_values.storedValue16; }
    void SetStoredValue16(double value) { m_values.storedValue16 = value; }
    int GetHeadTouchType() const { return m_values.headTouchType; }
    void SetHeadTouchType(int value) { m_values.headTouchType = value; }
    bool GetStoredFlag() const { return m_values.storedFlag; }
    void SetStoredFlag(bool value) { m_values.storedFlag = value; }
    int GetMeasMethod() const { return m_values.measMethod; }
    void SetMeasMethod(int value) { m_values.measMethod = value; }
    double GetHelixHeadAngle() const { return m_values.helixHeadAngle; }
    void SetHelixHeadAngle(double value) { m_values.helixHeadAngle = value; }
    double GetStoredValue17() const { return m_values.storedValue17; }
    void SetStoredValue17(double value) { m_values.storedValue17 = value; }
    double GetStoredValue18() const { return m_values.storedValue18; }
    void SetStoredValue18(double value) { m_values.storedValue18 = value; }

    double GetPointPitch() const { return m_pointPitch; }
    // Stores and answers true only for a value above 0.
    bool SetPointPitch(double value);
    double GetClampedValue() const { return m_clampedValue; }
    // Stores the value brought into 0 to 1; true when it had to be brought in.
    bool SetClampedValue(double value);
    double GetMaximumZspeed() const { return m_maximumZspeed; }
    vekHelicalTouchInfo& GetHelicalTouchInfo() { return m_helicalTouchInfo; }
    const vekHelicalTouchInfo& GetHelicalTouchInfo() const { return m_helicalTouchInfo; }
    const vekString& GetConfigFileName() const { return m_configFileName; }

    // The retract distance when above 1e-9, else the approach distance.
    double GetEffectiveRetract() const;
    // The retract distance is not within 1e-9 of 0.
    bool HasRetractMove() const;
    // The retract distance lies below -1e-9.
    bool RetractsToApproach() const;
    // The actual tip minus the deflection.
    double GetEffectiveTip() const;
    // The alternative pair for a non-zero selector, else the first.
    void GetScanSpeeds(int selector, double& speed, double& accel) const;
    // False while soft limits are off; else whether a coordinate lies beyond its limits
    // (a point on a limit is inside).
    bool IsOutsideSoftLimits(const vekCoordinate& point) const;
    // Whether |X|, |Y| or |Z| exceeds the factor times its travel.
    bool IsOutsideTravel(const vekCoordinate& point, double factor) const;

    // Reads the maximum Z speed (section "MoveConfiguration"), the soft limits and their
    // mode (section "CoordinateSystem") and the travels (section "MachineConfiguration").
    // A relative name is taken from the configuration folder. A missing key gives -1 for
    // the Z speed, the unlimited soft limit and MINIMUM_TRAVEL (travels are at least that);
    // "SoftLimitsMode" 0 switches the soft limits off, any other value present switches
    // them on, and a missing mode leaves the switch as it is. A file
    // that does not exist or cannot be read is reported to the error manager, answers false
    // and changes nothing but the remembered file name.
    bool LoadConfiguration(const char* fileName);

protected:
    // Reached directly by the record's tests; changed only by LoadConfiguration.
    double m_xNegOuterSoftLimit = -UNLIMITED_SOFT_LIMIT;
    double m_xPosOuterSoftLimit = UNLIMITED_SOFT_LIMIT;
    double m_yNegOuterSoftLimit = -UNLIMITED_SOFT_LIMIT;
    double m_yPosOuterSoftLimit = UNLIMITED_SOFT_LIMIT;
    double m_zNegOuterSoftLimit = -UNLIMITED_SOFT_LIMIT;
    double m_zPosOuterSoftLimit = UNLIMITED_SOFT_LIMIT;
    bool m_softLimitsEnabled = true;
    double m_xTravel = 0.0;
    double m_yTravel = 0.0;
    double m_zTravel = 0.0;

private:
    // The plain values with their defaults; copied whole.
    struct Values
    {
        double storedValue1 = 200.0;
        double storedValue2 = 400.0;
        double storedValue3 = 1000.0;
        double storedValue4 = 1000.0;
        double storedValue5 = 1.0;
        double storedValue6 = 1.0;
        double storedValue7 = 1.0;
        double storedValue8 = 10.0;
        double storedValue9 = 1.0;
        double storedValue10 = 1.0;
        double storedValue11 = 1.0;
        double approachDistance = 1.0;
        double searchDistance = 1.0;
        double retractDistance = 1.0;
        double scanSpeed = 1.0;
        double scanAccel = 1.0;
        double altScanSpeed = 1.0;
        double altScanAccel = 1.0;
        double chordTolerance = -1.0;
        double tipDeflection = -1.0;
        double actualTip = -1.0;
        double storedValue12 = -1.0;
        int32_t storedInt = 0;
        double storedValue13 = 1.0;
        double storedValue14 = 0.0;
        double storedValue15 = 1.0;
        double storedValue16 = 1.0;
        int32_t headTouchType = 0;
        bool storedFlag = false;
        int32_t measMethod = 0;
        double helixHeadAngle = 0.0;
        double storedValue17 = -1.0;
        double storedValue18 = -1.0;
    };

    vekString m_configFileName;
    double m_maximumZspeed = -1.0;
    double m_pointPitch = 1.0;
    double m_clampedValue = -1.0;
    Values m_values;
    vekHelicalTouchInfo m_helicalTouchInfo;
};
