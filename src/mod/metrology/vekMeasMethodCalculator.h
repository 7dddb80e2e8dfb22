#pragma once
// Chooses how a bore or boss is measured from its size and axis, the probe length, the tip
// size and the shared measuring-method parameters. Every decision is a virtual operation,
// so a derived calculator that overrides one changes the choice.

#include "vekMeasMethodParamsPTR.h"
#include "vekRange.h"
#include "vekRefCountedBase.h"
#include "vekVector.h"

class vekMeasMethodCalculator : public vekRefCountedBase
{
public:
    explicit vekMeasMethodCalculator(const vekMeasMethodParamsPTR& params);
    vekMeasMethodCalculator(const vekMeasMethodCalculator&) = delete;
    vekMeasMethodCalculator& operator=(const vekMeasMethodCalculator&) = delete;
    ~vekMeasMethodCalculator() override;

    vekMeasMethodParamsPTR GetParams() const { return m_params; }
    void SetParams(const vekMeasMethodParamsPTR& params) { m_params = params; }

    // Stores the feature size, probe length, tip size, feature axis (a unit vector) and
    // feature kind, and answers the method code.
    int ChooseMethod(double size, double probeLength, double tipSize, const vekVector& axis, int kind);

    // Tip plus half a tip plus the minimum bore size exceeds the feature size.
    virtual bool IsSmallBore() const;
    virtual bool IsSmallBoreBelowBand() const;
    virtual bool IsSmallBoreAboveBand() const;
    virtual bool IsHelixBore() const;
    virtual bool IsBoreAngleAboveLimit() const;
    virtual bool IsTiltInBand() const;
    // Tilt plus bore angle above 120 degrees.
    virtual bool IsTiltTooSteep() const;
    virtual bool IsCurveKind() const;
    virtual bool IsLargerThanProbe() const;
    // The bore angle plus and minus the critical-angle tolerance, in radians.
    virtual vekRange GetCriticalBand() const;
    // Radians between the feature axis and the reversed default probe vector.
    virtual double GetFeatureTilt() const;
    // asin(size / probe length), radians.
    virtual double GetBoreAngle() const;

private:
    vekMeasMethodParamsPTR m_params;
    double m_size = 0.0;
    double m_probeLength = 0.0;
    double m_tipSize = 0.0;
    vekVector m_axis;
    int m_kind = 0;
};
