#pragma once
// The five settings that steer how bores and head tilts are treated, shared by reference
// count between a head-angle calculator and the measuring-method calculator.

#include "vekAngle.h"
#include "vekRefCountedBase.h"

class vekMeasMethodParamsInfo;

class vekMeasMethodParams : public vekRefCountedBase
{
public:
    vekMeasMethodParams(bool autoCalc, double radius, const vekAngle& criticalAngleTolerance,
                        const vekAngle& boreScanProbeAngleLimit, const vekAngle& angleFromAAxisLimit);
    ~vekMeasMethodParams() override;

    bool IsAutoCalc() const { return m_autoCalc; }
    void SetAutoCalc(bool autoCalc) { m_autoCalc = autoCalc; }
    double GetMinBoreClearanceRadius() const { return m_minBoreClearanceRadius; }
    const vekAngle& GetCriticalAngleTolerance() const { return m_criticalAngleTolerance; }
    const vekAngle& GetBoreScanProbeAngleLimit() const { return m_boreScanProbeAngleLimit; }
    const vekAngle& GetAngleFromAAxisLimit() const { return m_angleFromAAxisLimit; }

    // sqrt(a^2 + (b c + d)^2).
    static double GetRunOut(double a, double b, double c, double d);
    // e + run-out + e / 2.
    static double CalcMinBoreSize(double a, double b, double c, double d, double e);
    // The computed size with the auto-calc flag set, otherwise the fixed clearance radius.
    double GetMinBoreSize(double a, double b, double c, double d, double e) const;
    // asin(a / b); needs b not 0 and |a| <= |b|.
    static vekAngle GetCriticalAngle(double a, double b);
    // Copies all five from the settings record; answers the auto-calc flag.
    bool AssignFromInfo(const vekMeasMethodParamsInfo& info);

private:
    bool m_autoCalc;
    double m_minBoreClearanceRadius;
    vekAngle m_criticalAngleTolerance;
    vekAngle m_boreScanProbeAngleLimit;
    vekAngle m_angleFromAAxisLimit;
};
