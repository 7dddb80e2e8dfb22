#pragma once
// A filter over measured data: decides item by item whether it is used. The base accepts
// everything.

class vekScanData;

class vekDataFilter
{
public:
    vekDataFilter() = default;
    vekDataFilter(const vekDataFilter&) = default;
    vekDataFilter& operator=(const vekDataFilter&) = default;

    // True when the item is to be used; true in the base.
    virtual bool Accept(vekScanData& data);
    virtual ~vekDataFilter();
};
