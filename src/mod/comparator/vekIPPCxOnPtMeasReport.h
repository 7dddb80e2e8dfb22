#pragma once
// "OnPtMeasReport": the items the server is to report for single points, checked and kept
// by the base.

#include "vekIPPCxOnReportBase.h"

class vekIPPCxOnPtMeasReport : public vekIPPCxOnReportBase
{
public:
    vekIPPCxOnPtMeasReport(int tag, const char* arguments, vekOutputHDLRBase* outputHandler);
    ~vekIPPCxOnPtMeasReport() override;

    // "OnPtMeasReport".
    const char* GetCommandName() const override;
};
