#pragma once
// The touch points (which 1) or nominal points (any other value) of the valid single-point
// items of a measured-data collection, as a walk over coordinates for the feature fits.

#include "vekCoordinateIT.h"
#include "vekMeasuredDataIT.h"

class vekMeasuredDataCO;

class vekMeasuredDataCOPointIT : public vekCoordinateIT
{
public:
    vekMeasuredDataCOPointIT(const vekMeasuredDataCO& collection, int which);
    ~vekMeasuredDataCOPointIT() override;

    int Reset() override;
    // The next valid single-point item's point; false when none is left.
    bool Next() override;

private:
    vekMeasuredDataIT m_items;
    int m_which;
};
