/*
 * Stores settings without checking ranges. A change made here reaches a vekMeasMethodParams object
 * when AssignFromInfo copies the record, since the two keep no link.
 */
#pragma once
// The plain settings record from which a calculator's method parameters are configured.

#include "vekAngle.h"

class vekMeasMethodParamsInfo
{
public:
    // Flag false, radius 3.0, angles 1, 30 and 5 degrees.
    vekMeasMethodParamsInfo();
    virtual ~vekMeasMethodParamsInfo();

    bool IsAutoCalc() const { return m_autoCalc; }
    void SetAutoCalc(bool autoCalc) { m_autoCalc = autoCalc; }
    double GetMinBoreClearanceRadius() const { return m_minBoreClearanceRadius; }
    void SetMinBoreClearanceRadius(double radius) { m_minBoreClearanceRadius = radius; }
    vekAngle GetCriticalAngleTolerance() const { return m_criticalAngleTolerance; }
    void SetCriticalAngleTolerance(vekAngle angle) { m_criticalAngleTolerance = angle; }
    vekAngle GetBoreScanProbeAngleLimit() const { return m_boreScanProbeAngleLimit; }
    void SetBoreScanProbeAngleLimit(vekAngle angle) { m_boreScanProbeAngleLimit = angle; }
    vekAngle GetAngleFromAAxisLimit() const { return m_angleFromAAxisLimit; }
    void SetAngleFromAAxisLimit(vekAngle angle) { m_angleFromAAxisLimit = angle; }

private:
    // While false, GetMinBoreSize answers the radius below.
    bool m_autoCalc = false;
    double m_minBoreClearanceRadius = 3.0;
    // Half the width of the critical band: 1 degree around a bore angle of 30 gives 29 to 31.
    vekAngle m_criticalAngleTolerance;
    // A limit of 30 degrees is passed once the feature size exceeds half the probe length.
    vekAngle m_boreScanProbeAngleLimit;
    vekAngle m_angleFromAAxisLimit;
};
