/*
 * Walks the measurements in order and rebuilds each at-nominal error list from its items, leaving
 * how one item's error is taken to a virtual step that a derived class can replace.
 */
#include "vekCMPErrorCalc.h"

#include "vekCMPStateData.h"
#include "vekMeasuredError.h"

vekCMPErrorCalc::vekCMPErrorCalc() = default;

vekCMPErrorCalc::~vekCMPErrorCalc() = default;

void vekCMPErrorCalc::Calculate(vekCMPStateData& data)
{
    vekMeasurementCO& measurements = data.GetMeasurements();
    vekMeasuredError error;
    for (int i = 0; i < measurements.GetCount(); ++i)
    {
        vekMeasuredDataCO& items = measurements.GetAt(i)->GetAtNominal();
        vekMeasuredErrorCO& errors = items.GetErrors();
        // Emptied first so that a repeated run does not append to the errors of the last.
        errors.Reset();
        for (int k = 0; k < items.GetCount(); ++k)
        {
            vekMeasuredData& item = *items.GetAt(k);
            item.SetErrorMode(0);
            CalculateItemError(item, error);
            errors.AddError(error);
        }
    }
}

void vekCMPErrorCalc::CalculateItemError(const vekMeasuredData& item, vekMeasuredError& error) const
{
    item.CalculateError(error);
}
