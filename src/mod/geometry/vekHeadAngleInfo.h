#pragma once
// The limits of an indexing probe head: travel limits and step sizes of its A and B axes,
// their names and whether the head indexes (turns in fixed steps). Requested angles are
// rounded to the step of an indexed head and clamped to the limits. The value -9999.99
// marks a limit or increment as not set. Increment 0 is the step used for rounding;
// increment 1 is only stored and copied.

#include "vekCyclicRange.h"
#include "vekRange.h"
#include "vekString.h"

class vekHeadAngleInfo
{
public:
    static constexpr double UNSET = -9999.99;

    // Every limit and increment unset, names "A" and "B", C limits (0, 0), not initialised.
    explicit vekHeadAngleInfo(bool indexed);
    // As Assign.
    vekHeadAngleInfo(const vekHeadAngleInfo& other);
    vekHeadAngleInfo& operator=(const vekHeadAngleInfo& other);

    bool IsIndexed() const { return m_indexed; }
    void SetIndexed(bool indexed) { m_indexed = indexed; }
    // Once both axes have their limits and increment 0 set; never cleared.
    bool IsInitialised() const { return m_initialised; }

    const vekRange& GetARange() const { return m_aLimits; }
    // Increment 0 or 1; -1 for any other index.
    double GetAIncrement(int index) const;
    const vekString& GetAName() const { return m_aName; }
    void SetA(double min, double max, double increment0, double increment1, const char* name);

    const vekCyclicRange& GetBRange() const { return m_bLimits; }
    double GetBIncrement(int index) const;
    const vekString& GetBName() const { return m_bName; }
    void SetB(double min, double max, double increment0, double increment1, const char* name);

    const vekRange& GetCRange() const { return m_cLimits; }
    void SetC(double min, double max);

    // Sets the initialised flag once both axes are set.
    void UpdateInitialised();

    // The angle rounded to the nearest multiple of increment 0 (halves up) when the head is
    // indexed, then clamped to the axis limits. An indexed head whose increment 0 is 0 or
    // not set cannot round: that is reported to the error manager and the angle is only
    // clamped. The B limits clamp like the A limits, without wrap-around.
    double ValidateA(double angle) const;
    double ValidateB(double angle) const;
    // a = ValidateA(a), b = ValidateB(b).
    void Validate(double& a, double& b) const;

    // Copies everything.
    void Assign(const vekHeadAngleInfo& other);

private:
    bool m_indexed;
    bool m_initialised = false;
    vekRange m_aLimits;
    double m_aIncrement0 = UNSET;
    double m_aIncrement1 = UNSET;
    vekString m_aName;
    vekCyclicRange m_bLimits;
    double m_bIncrement0 = UNSET;
    double m_bIncrement1 = UNSET;
    vekString m_bName;
    vekRange m_cLimits;

    double ValidateAngle(double angle, const vekRange& limits, double increment, const vekString& axisName) const;
};
