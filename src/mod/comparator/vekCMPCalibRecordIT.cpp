/*
 * Starts a typed walk over calibration records, from either a writable or a read-only collection.
 */
#include "vekCMPCalibRecordIT.h"

vekCMPCalibRecordIT::vekCMPCalibRecordIT(vekCMPCalibRecordCO& collection)
    : vekTypedIT<vekCMPCalibRecordCO>(&collection)
{
}

vekCMPCalibRecordIT::vekCMPCalibRecordIT(const vekCMPCalibRecordCO& collection)
    : vekTypedIT<vekCMPCalibRecordCO>(&collection)
{
}
