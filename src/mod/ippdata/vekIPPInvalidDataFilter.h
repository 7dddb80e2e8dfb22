#pragma once
// Drops the data items that an I++ server marks invalid: those whose quality is 100.

#include "vekDataFilter.h"

class vekIPPInvalidDataFilter : public vekDataFilter
{
public:
    static constexpr int INVALID_QUALITY = 100;

    bool Accept(vekScanData& data) override;
};
