/*
 * Stores copies of calibration records in pages, so the caller can reuse its record afterwards.
 */
#include "vekCMPCalibRecordCO.h"

vekCMPCalibRecordCO::vekCMPCalibRecordCO() : vekTypedPagedCO<vekCMPCalibRecord>(RECORDS_PER_PAGE) {}

vekCMPCalibRecordCO::~vekCMPCalibRecordCO() = default;

bool vekCMPCalibRecordCO::Add(const vekCMPCalibRecord& record)
{
    AppendCopy(record);
    return true;
}
