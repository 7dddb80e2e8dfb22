/*
 * Pairs by index when the counts agree and otherwise hands over to the base filter.
 */
#include "vekCMPMasterFilter.h"

#include "vekMeasuredPointCO.h"
#include "vekVPointCO.h"

vekCMPMasterFilter::vekCMPMasterFilter(vekMeasuredDataCO& target) : vekCMPDataFilter(target) {}

vekCMPMasterFilter::~vekCMPMasterFilter() = default;

vekError vekCMPMasterFilter::Filter(const vekVPointCO& nominals, const vekMeasuredPointCO& measured,
                                    const vekDataTag& tag)
{
    // Two empty lists count as equal and give no error; 5 nominals with 4 measured points end in
    // the base's low-density error.
    if (nominals.GetCount() != measured.GetCount())
        return vekCMPDataFilter::Filter(nominals, measured, tag);
    for (int i = 0; i < nominals.GetCount(); ++i)
        AddMatched(*measured.GetAt(i), nominals.Get(i), tag);
    return vekError(0);
}
