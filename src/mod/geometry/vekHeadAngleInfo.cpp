/*
 * Stores what a probe head can reach and forces requested angles into it. The axis setters store
 * their values and then let UpdateInitialised decide whether the head is fully described. Both
 * axis validators hand their own limits, step and name to ValidateAngle, which rounds first and
 * clamps second. Limits should be set before validating, since the clamp uses whatever they hold.
 */
#include "vekHeadAngleInfo.h"

#include "vekErrorMGR.h"
#include "vekGeometryConstants.h"

#include <cmath>

vekHeadAngleInfo::vekHeadAngleInfo(bool indexed)
    : m_indexed(indexed)
    , m_aLimits(UNSET, UNSET)
    , m_aName("A")
    , m_bLimits(UNSET, UNSET)
    , m_bName("B")
    , m_cLimits(0.0, 0.0)
{
}

vekHeadAngleInfo::vekHeadAngleInfo(const vekHeadAngleInfo& other)
    : m_indexed(other.m_indexed)
    , m_aLimits(other.m_aLimits)
    , m_bLimits(other.m_bLimits)
    , m_cLimits(other.m_cLimits)
{
    // The list above only gives the members a first value; this call also brings over the
    // increments, the names and the initialised flag.
    Assign(other);
}

vekHeadAngleInfo& vekHeadAngleInfo::operator=(const vekHeadAngleInfo& other)
{
    Assign(other);
    return *this;
}

void vekHeadAngleInfo::Assign(const vekHeadAngleInfo& other)
{
    m_initialised = other.m_initialised;
    m_indexed = other.m_indexed;
    m_aLimits = other.m_aLimits;
    m_aIncrement0 = other.m_aIncrement0;
    m_aIncrement1 = other.m_aIncrement1;
    m_aName = other.m_aName;
    m_bLimits.Assign(other.m_bLimits);
    m_bIncrement0 = other.m_bIncrement0;
    m_bIncrement1 = other.m_bIncrement1;
    m_bName = other.m_bName;
    m_cLimits = other.m_cLimits;
}

double vekHeadAngleInfo::GetAIncrement(int index) const
{
    return index == 0 ? m_aIncrement0 : index == 1 ? m_aIncrement1 : -1.0;
}

double vekHeadAngleInfo::GetBIncrement(int index) const
{
    return index == 0 ? m_bIncrement0 : index == 1 ? m_bIncrement1 : -1.0;
}

void vekHeadAngleInfo::SetA(double min, double max, double increment0, double increment1, const char* name)
{
    m_aLimits.Set(min, max);
    m_aIncrement0 = increment0;
    m_aIncrement1 = increment1;
    m_aName = name;
    UpdateInitialised();
}

void vekHeadAngleInfo::SetB(double min, double max, double increment0, double increment1, const char* name)
{
    m_bLimits.Set(min, max);
    m_bIncrement0 = increment0;
    m_bIncrement1 = increment1;
    m_bName = name;
    UpdateInitialised();
}

void vekHeadAngleInfo::SetC(double min, double max)
{
    m_cLimits.Set(min, max);
    UpdateInitialised();
}

void vekHeadAngleInfo::UpdateInitialised()
{
    // Increment 1 and the C limits are left out, so they have no influence on the flag.
    const double values[] = {m_aLimits.GetMax(), m_aLimits.GetMin(), m_aIncrement0,
                             m_bLimits.GetMax(), m_bLimits.GetMin(), m_bIncrement0};
    for (double value : values)
    {
        // Exact comparison works because the mark is stored as given, not calculated. Returning
        // here leaves the flag as it was, so setting an axis back to UNSET does not clear it.
        if (value == UNSET)
            return;
    }
    m_initialised = true;
}

double vekHeadAngleInfo::ValidateA(double angle) const
{
    return ValidateAngle(angle, m_aLimits, m_aIncrement0, m_aName);
}

double vekHeadAngleInfo::ValidateB(double angle) const
{
    return ValidateAngle(angle, m_bLimits, m_bIncrement0, m_bName);
}

void vekHeadAngleInfo::Validate(double& a, double& b) const
{
    a = ValidateA(a);
    b = ValidateB(b);
}

double vekHeadAngleInfo::ValidateAngle(double angle, const vekRange& limits, double increment,
                                       const vekString& axisName) const
{
    if (m_indexed)
    {
        // A zero or unset step would give no multiple to round to (and 0 x infinity).
        if (vekIsWithin(increment, vekZERO_VALUE) || increment == UNSET || !std::isfinite(increment))
            vekErrorMGR::Add(vekString("The ") + axisName + " axis of the indexed head has no increment: "
                             "the angle is not rounded to a step");
        else
            angle = increment * std::floor(angle / increment + 0.5);
    }
    // Clamping last means that a limit wins over the step: with a maximum of 100 and increment
    // 7.5, 105 stays 105 after rounding and ends as 100, which is no multiple of the step.
    if (angle > limits.GetMax())
        angle = limits.GetMax();
    if (angle < limits.GetMin())
        angle = limits.GetMin();
    return angle;
}
