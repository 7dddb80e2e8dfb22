#pragma once
// A bit mask read eight bits at a time, for masks exchanged as byte values.

#include "vekMask.h"

#include <cstdint>

class vekMaskWithByte : public vekMask
{
public:
    // As vekMask: nothing set for bit 0, otherwise that bit set.
    explicit vekMaskWithByte(int bit = 0);
    ~vekMaskWithByte();

    // Bits 8n + 1 to 8n + 8 of the mask, bit 8n + 1 the least significant; 0 for n < 0 and
    // for bytes beyond the mask.
    uint8_t GetByte(int n) const;
};
