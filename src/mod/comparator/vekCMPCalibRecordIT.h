#pragma once
// A walk over calibration records.

#include "vekCMPCalibRecordCO.h"
#include "vekTypedIT.h"

class vekCMPCalibRecordIT : public vekTypedIT<vekCMPCalibRecordCO>
{
public:
    explicit vekCMPCalibRecordIT(vekCMPCalibRecordCO& collection);
    explicit vekCMPCalibRecordIT(const vekCMPCalibRecordCO& collection);

    // The record at the position; null when the walk is not on one (or, for GetRecord, is
    // read-only).
    vekCMPCalibRecord* GetRecord() const { return WritableAddressAtPosition(); }
    const vekCMPCalibRecord* GetConstRecord() const { return AddressAtPosition(); }
};
