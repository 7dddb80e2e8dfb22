#pragma once
// An input handler for the command tests: two report formats the tests fill directly.

#include "vekInputHDLRBase.h"
#include "vekTokenCO.h"

class vekIPPCxInputHDLRTester : public vekInputHDLRBase
{
public:
    vekIPPCxInputHDLRTester() = default;
    ~vekIPPCxInputHDLRTester() override = default;

    vekTokenCO& GetScanReportFormat() override { return m_scanFormat; }
    vekTokenCO& GetPtMeasReportFormat() override { return m_ptMeasFormat; }
    vekTokenCO& GetScanFormatList() { return m_scanFormat; }
    vekTokenCO& GetPtMeasFormatList() { return m_ptMeasFormat; }

private:
    vekTokenCO m_scanFormat;
    vekTokenCO m_ptMeasFormat;
};
