/*
 * Range-checks each buzzer setting before storing it; repeat and both times stay within 255, so
 * they fit the single bytes of the buzzer packet.
 */
#include "vekLEDBuzzer.h"

#include "vekLEDRange.h"

vekLEDBuzzer::~vekLEDBuzzer() = default;

bool vekLEDBuzzer::SetFrequency(int frequency)
{
    return vekLEDSetInRange(m_frequency, frequency, 1, 30);
}

bool vekLEDBuzzer::SetRepeat(int repeat)
{
    return vekLEDSetInRange(m_repeat, repeat, 0, 100);
}

bool vekLEDBuzzer::SetOnTime(int onTime)
{
    return vekLEDSetInRange(m_onTime, onTime, 1, 255);
}

bool vekLEDBuzzer::SetOffTime(int offTime)
{
    return vekLEDSetInRange(m_offTime, offTime, 1, 255);
}
