/*
 * Holds three angles with a calibration and treats two angle values as the same when they differ
 * by at most 1e-9. IsClose carries that rule into the setters, the comparison and the test for a
 * missing C, so they agree on what counts as different.
 */
#include "vekHeadAngle.h"

#include "vekClassInfo.h"
#include "vekGeometryConstants.h"
#include "vekMemberTableEntry.h"
#include "vekString.h"

#include <cmath>

namespace {
bool IsClose(double a, double b)
{
    return std::fabs(a - b) <= vekZERO_VALUE;
}
} // namespace

VEK_IMPLEMENT_CLASS_INFO(vekHeadAngle)
VEK_IMPLEMENT_MEMBER_TABLE(vekHeadAngle)

const vekMemberTableEntry vekHeadAngle::s_memberTable[] = {
    vekMemberDouble<&vekHeadAngle::m_a>("A"),
    vekMemberDouble<&vekHeadAngle::m_b>("B"),
    vekMemberDouble<&vekHeadAngle::m_c>("C"),
    vekMemberObject<&vekHeadAngle::m_calibration>("Calibration"),
    vekMemberEnd(),
};

vekHeadAngle::vekHeadAngle()
    : m_a(0.0)
    , m_b(0.0)
    , m_c(0.0)
    , m_calibration(0)
{
}

vekHeadAngle::vekHeadAngle(double a, double b, const vekCalibration& calibration)
    : m_a(a)
    , m_b(b)
    , m_c(0.0)
    , m_calibration(calibration)
{
}

vekHeadAngle::vekHeadAngle(double a, double b, double c, const vekCalibration& calibration)
    : m_a(a)
    , m_b(b)
    , m_c(c)
    , m_calibration(calibration)
{
}

vekHeadAngle::vekHeadAngle(const vekHeadAngle& other)
    : vekClassBase(other)
    , m_a(other.m_a)
    , m_b(other.m_b)
    , m_c(other.m_c)
    , m_calibration(0)
{
    // Assigned here instead of copy-constructed in the list above, because assignment brings the
    // calibration's errors along as well.
    m_calibration = other.m_calibration;
}

vekHeadAngle& vekHeadAngle::operator=(const vekHeadAngle& other)
{
    m_a = other.m_a;
    m_b = other.m_b;
    m_c = other.m_c;
    m_calibration = other.m_calibration;
    return *this;
}

vekHeadAngle::~vekHeadAngle() = default;

void vekHeadAngle::SetCalibrated(bool calibrated)
{
    m_calibration.SetCalibrated(calibrated);
}

bool vekHeadAngle::SetA(double a)
{
    if (IsClose(a, m_a))
        return false;
    m_a = a;
    return true;
}

bool vekHeadAngle::SetB(double b)
{
    if (IsClose(b, m_b))
        return false;
    m_b = b;
    return true;
}

bool vekHeadAngle::SetC(double c)
{
    if (IsClose(c, m_c))
        return false;
    m_c = c;
    return true;
}

bool vekHeadAngle::SetAB(double a, double b)
{
    // Both calls are made before the results are joined; "SetA(a) || SetB(b)" would leave B unset
    // whenever A changed.
    const bool changedA = SetA(a);
    const bool changedB = SetB(b);
    return changedA || changedB;
}

bool vekHeadAngle::operator==(const vekHeadAngle& other) const
{
    return IsClose(m_a, other.m_a) && IsClose(m_b, other.m_b) && IsClose(m_c, other.m_c);
}

bool vekHeadAngle::IsCValid() const
{
    // Doubles near 1e9 lie about 1.2e-7 apart, so for this value the tolerance amounts to an exact
    // match.
    return !IsClose(m_c, C_MISSING);
}

vekString vekHeadAngle::GetName() const
{
    vekString name;
    // 7.46 and 7.54 both print as 7.5, so head angles that compare unequal can share a name.
    name.Format("A%02.01lf-B%02.01lf", m_a, m_b);
    return name;
}
