/*
 * Sets up a stylus tip, copies one without its name and compares two, with a tolerance for some
 * fields and exactly for others.
 */
#include "vekSensorTip.h"

#include <cmath>

vekSensorTip::vekSensorTip()
    : m_vpoint(vekCoordinate(0.0, 0.0, 0.0), vekVector(0.0, 0.0, 0.0))
{
}

vekSensorTip::vekSensorTip(const vekVPoint& position, double tipRadius)
    : m_vpoint(position), m_tipRadius(tipRadius)
{
}

vekSensorTip::~vekSensorTip() = default;

void vekSensorTip::Copy(const vekSensorTip& source)
{
    // Copied one by one because assignment would bring the name along; a new field has to be added
    // here too.
    m_vpoint = source.m_vpoint;
    m_tipRadius = source.m_tipRadius;
    m_connector = source.m_connector;
    m_colour = source.m_colour;
    m_length = source.m_length;
    m_disc = source.m_disc;
    m_discDepth = source.m_discDepth;
    m_secondaryVector = source.m_secondaryVector;
}

bool vekSensorTip::Equals(const vekSensorTip& other) const
{
    constexpr double tolerance = 1e-9;
    for (int n = 0; n < 3; ++n)
    {
        // Components 0.5 and 0.5000000001 differ by 1e-10 and pass; the first larger difference
        // settles the answer.
        if (std::fabs(m_secondaryVector[n] - other.m_secondaryVector[n]) > tolerance)
            return false;
    }
    return m_vpoint == other.m_vpoint && std::fabs(m_tipRadius - other.m_tipRadius) <= tolerance &&
           m_connector == other.m_connector && m_colour.GetValue() == other.m_colour.GetValue() &&
           m_disc == other.m_disc && m_discDepth == other.m_discDepth;
}
