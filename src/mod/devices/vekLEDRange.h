#pragma once
// The one rule of the signal-light settings: a value inside low..high is stored and the
// answer is true; any other value is refused with false and the stored one stays.

inline bool vekLEDSetInRange(int& stored, int value, int low, int high)
{
    if (value < low || value > high)
        return false;
    stored = value;
    return true;
}
