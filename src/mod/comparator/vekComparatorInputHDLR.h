#pragma once
// The report formats of the data lines that come from the server, kept so the comparator's
// command objects can read them: the scan format and the point format.

#include "vekInputHDLRBase.h"
#include "vekTokenCO.h"

class vekComparatorInputHDLR : public vekInputHDLRBase
{
public:
    vekComparatorInputHDLR();
    ~vekComparatorInputHDLR() override;

    vekTokenCO& GetScanReportFormat() override { return m_scanFormat; }
    vekTokenCO& GetPtMeasReportFormat() override { return m_ptMeasFormat; }

    // The same two collections.
    vekTokenCO& GetScanReportTokens() { return m_scanFormat; }
    const vekTokenCO& GetScanReportTokens() const { return m_scanFormat; }
    vekTokenCO& GetPtMeasReportTokens() { return m_ptMeasFormat; }
    const vekTokenCO& GetPtMeasReportTokens() const { return m_ptMeasFormat; }
    // The formats become copies of the given tokens.
    void SetScanReportFormat(const vekTokenCO& tokens) { m_scanFormat.Assign(tokens); }
    void SetPtMeasReportFormat(const vekTokenCO& tokens) { m_ptMeasFormat.Assign(tokens); }

private:
    vekTokenCO m_scanFormat;
    vekTokenCO m_ptMeasFormat;
};
