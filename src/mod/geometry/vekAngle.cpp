/*
 * Holds an angle in degrees and radians together and computes its sine, cosine and tangent on
 * first request. Set writes both units and empties the cached values, which Sin, Cos and Tan then
 * fill from the radians.
 */
#include "vekAngle.h"

#include "vekGeometryConstants.h"

#include <cmath>

namespace {
constexpr double INFINITE_TANGENT = 1e9;
}

vekAngle::vekAngle()
    : m_degrees(0.0), m_radians(0.0), m_sine(0.0), m_cosine(1.0), m_tangent(0.0), m_tangentValid(true)
{
}

vekAngle::vekAngle(int unitFlag, double value)
{
    Set(unitFlag, value);
}

void vekAngle::Set(int unitFlag, double value)
{
    // Any nonzero flag means radians, zero means degrees: Set(0, 180) stores about 3.14159
    // radians.
    if (unitFlag)
    {
        m_radians = value;
        m_degrees = value * vekDEGREES_PER_RADIAN;
    }
    else
    {
        m_degrees = value;
        m_radians = value * vekRADIANS_PER_DEGREE;
    }
    m_sine = CACHE_EMPTY;
    m_cosine = CACHE_EMPTY;
    m_tangent = CACHE_EMPTY;
    // A tangent can be any number, so a flag, not a marker value, tells whether it is cached.
    m_tangentValid = false;
}

double vekAngle::Sin()
{
    if (m_sine < CACHE_LIMIT)
        m_sine = std::sin(m_radians);
    return m_sine;
}

double vekAngle::Cos()
{
    if (m_cosine < CACHE_LIMIT)
        m_cosine = std::cos(m_radians);
    return m_cosine;
}

double vekAngle::Tan()
{
    if (m_tangentValid)
        return m_tangent;
    const double cosine = Cos();
    if (vekIsWithin(cosine, vekZERO_VALUE))
    {
        m_tangent = INFINITE_TANGENT;
        return m_tangent;
    }
    m_tangent = Sin() / cosine;
    m_tangentValid = true;
    return m_tangent;
}

bool vekAngle::operator==(const vekAngle& other) const
{
    // Whole turns are not removed: 0 and 360 degrees are compared as 0 and about 6.28.
    return vekIsWithin(m_radians - other.m_radians, vekZERO_VALUE);
}

vekAngle vekAngle::Abs() const
{
    return vekAngle(1, m_radians < 0.0 ? -m_radians : m_radians);
}
