#pragma once
// Calibration records the record tests fill: the same index always gives the same record,
// different indexes different records.

class vekCMPCalibRecord;

class vekCMPUTestRecords
{
public:
    vekCMPUTestRecords() = delete;

    // Label "label<i>", type "type<i>" and one point: touch and approach (i, i, i), tip
    // radius i.
    static void Fill(int index, vekCMPCalibRecord& record);
};
