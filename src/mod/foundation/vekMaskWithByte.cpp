/*
 * Reads a mask as bytes by testing eight neighbouring bits through IsSet, which answers false past
 * the end.
 */
#include "vekMaskWithByte.h"

#include <climits>

vekMaskWithByte::vekMaskWithByte(int bit) : vekMask(bit)
{
}

vekMaskWithByte::~vekMaskWithByte() = default;

uint8_t vekMaskWithByte::GetByte(int n) const
{
    // The bound keeps first + 7 = 8n + 8 within int.
    if (n < 0 || n > (INT_MAX - 8) / 8)
        return 0;
    uint8_t value = 0;
    const int first = 8 * n + 1;
    for (int k = 0; k < 8; ++k)
    {
        // Byte 1 covers bits 9 to 16; with just bit 10 set, k = 1 gives the value 2.
        if (IsSet(first + k))
            value = static_cast<uint8_t>(value | 1u << k);
    }
    return value;
}
