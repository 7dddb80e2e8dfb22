/*
 * Stores a light's brightness and flash times only within the limits that the packet's SetPower
 * and SetTiming accept.
 */
#include "vekLEDLight.h"

#include "vekLEDRange.h"

vekLEDLight::~vekLEDLight() = default;

bool vekLEDLight::SetPower(int power)
{
    return vekLEDSetInRange(m_power, power, 0, 100);
}

bool vekLEDLight::SetOnTime(int onTime)
{
    return vekLEDSetInRange(m_onTime, onTime, 1, 255);
}

bool vekLEDLight::SetOffTime(int offTime)
{
    return vekLEDSetInRange(m_offTime, offTime, 1, 255);
}
