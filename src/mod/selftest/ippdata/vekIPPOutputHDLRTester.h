#pragma once
// An output handler that keeps every line it is given, as the tag and the text joined by one
// blank ("Error(<code>)" for an error), with a scan and a point report format of twelve fields
// each (X Y Z IJK ER Q IJKAct R Tool.A Tool.B Tool.C RotationalCorrections) that a test may
// change. The data filter of a format accepts everything when the format holds Q, else it
// drops invalid items.

#include "vekDataFilter.h"
#include "vekIPPInvalidDataFilter.h"
#include "vekOutputHDLRBase.h"
#include "vekStringCO.h"
#include "vekTokenCO.h"

class vekIPPOutputHDLRTester : public vekOutputHDLRBase
{
public:
    vekIPPOutputHDLRTester();
    ~vekIPPOutputHDLRTester() override;

    void WriteData(const vekString& tag, const vekString& text) override;
    int GetMaxCount() override { return 16000; }
    vekTokenCO& GetFormat1() override { return m_scanFormat; }
    vekTokenCO& GetFormat2() override { return m_pointFormat; }
    void OnRotaryValue(double, const vekCoordinateSystem*) override {}
    void WriteError(const vekString& tag, const vekError& error) override;
    void WriteResponse(const vekString& tag, const vekString& text) override;
    vekDataFilter* GetFilter1() override;
    vekDataFilter* GetFilter2() override;

    const vekStringCO& GetResponses() const { return m_responses; }
    void ClearResponses();
    int GetMaxResponseLength() { return GetMaxCount(); }
    vekTokenCO& ScanReportFormat() { return m_scanFormat; }
    vekTokenCO& PtMeasReportFormat() { return m_pointFormat; }

    // Refills a format with the twelve fields.
    static void FillFormat(vekTokenCO& format);

private:
    vekDataFilter* FilterFor(const vekTokenCO& format);

    vekStringCO m_responses;
    vekTokenCO m_scanFormat{true};
    vekTokenCO m_pointFormat{true};
    vekDataFilter m_acceptAll;
    vekIPPInvalidDataFilter m_invalidData;
};
