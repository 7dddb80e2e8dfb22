#pragma once
// What the comparator's input handlers answer: the token lists in which the server reports
// scans and single points.

class vekTokenCO;

class vekInputHDLRBase
{
public:
    vekInputHDLRBase() = default;
    vekInputHDLRBase(const vekInputHDLRBase&) = delete;
    vekInputHDLRBase& operator=(const vekInputHDLRBase&) = delete;

    // The tokens of the scan report format.
    virtual vekTokenCO& GetScanReportFormat() = 0;
    // The tokens of the point-measurement report format.
    virtual vekTokenCO& GetPtMeasReportFormat() = 0;
    virtual ~vekInputHDLRBase();
};
