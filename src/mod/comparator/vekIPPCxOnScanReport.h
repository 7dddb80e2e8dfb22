#pragma once
// "OnScanReport": the items the server is to report for scans, checked and kept
// by the base.

#include "vekIPPCxOnReportBase.h"

class vekIPPCxOnScanReport : public vekIPPCxOnReportBase
{
public:
    vekIPPCxOnScanReport(int tag, const char* arguments, vekOutputHDLRBase* outputHandler);
    ~vekIPPCxOnScanReport() override;

    // "OnScanReport".
    const char* GetCommandName() const override;
};
