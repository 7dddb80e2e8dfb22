/*
 * Refuses a scan item when its quality equals INVALID_QUALITY, without changing it.
 */
#include "vekIPPInvalidDataFilter.h"

#include "vekScanData.h"

bool vekIPPInvalidDataFilter::Accept(vekScanData& data)
{
    return data.GetQ() != INVALID_QUALITY;
}
