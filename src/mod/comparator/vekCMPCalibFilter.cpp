/*
 * Builds each paired item with the nominal's vector as surface normal and adds a clone to the
 * target.
 */
#include "vekCMPCalibFilter.h"

#include "vekCMPMeasData.h"
#include "vekMeasuredDataCO.h"

vekCMPCalibFilter::vekCMPCalibFilter(vekMeasuredDataCO& target) : vekCMPMasterFilter(target) {}

vekCMPCalibFilter::~vekCMPCalibFilter() = default;

void vekCMPCalibFilter::AddMatched(const vekMeasuredPoint& measured, const vekVPoint& nominal, const vekDataTag& tag)
{
    vekCMPMeasData item(measured, nominal);
    // Changed before cloning, so the target's copy carries the nominal normal.
    item.GetMeasuredPoint().SetSurfaceNormal(nominal.GetVector());
    item.SetTag(tag);
    GetTarget().AddClone(item);
}
