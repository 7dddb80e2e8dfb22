/*
 * Default filter that accepts each item without looking at it.
 */
#include "vekDataFilter.h"

bool vekDataFilter::Accept(vekScanData&)
{
    return true;
}

vekDataFilter::~vekDataFilter() = default;
