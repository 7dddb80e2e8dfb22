#include "OrvaneFanucLib.h"

#include <cmath>

OrvaneFanucPMCByte OrvaneFanucPMCByte::FromByte(uint8_t byte)
{
    OrvaneFanucPMCByte record;
    int* bits[8] = {&record.bit0, &record.bit1, &record.bit2, &record.bit3,
                    &record.bit4, &record.bit5, &record.bit6, &record.bit7};
    for (int i = 0; i < 8; ++i)
        *bits[i] = (byte >> i) & 1;
    record.value = byte;
    return record;
}

vekString OrvaneFanucLib::ReadMacro(int16_t)
{
    return vekString();
}

int16_t OrvaneFanucLib::WriteMacro(int16_t, double, int16_t)
{
    return 0;
}

int16_t OrvaneFanucLib::Connect()
{
    return 0;
}

bool OrvaneFanucLib::IsAlive()
{
    return false;
}

int16_t OrvaneFanucLib::Disconnect()
{
    return 0;
}

OrvaneFanucPMCByte OrvaneFanucLib::ReadPMC(const vekString&, int16_t)
{
    return OrvaneFanucPMCByte();
}

OrvaneFanucLib::~OrvaneFanucLib() = default;

bool OrvaneFanucLib::MakeMantissa(double value, int16_t decimals, int32_t& mantissa)
{
    // Rounded, not truncated: 0.29 * 100 is 28.999999999999996 in binary, and its mantissa
    // is 29. A value read from a text with that many decimals is within a rounding error of
    // an integer, so the nearest integer is exactly its digits.
    const double scaled = std::round(value * std::pow(10.0, decimals));
    // Both limits are exact doubles; a NaN fails both comparisons.
    if (!(scaled >= -2147483648.0 && scaled <= 2147483647.0))
        return false;
    mantissa = static_cast<int32_t>(scaled);
    return true;
}
