#pragma once
// An output handler for the command tests: it records every line and error a command hands
// it instead of sending them, answers both report formats from one token list given at
// construction (copied into each), and chooses the data filters as the comparator does.

#include "vekDataFilter.h"
#include "vekErrorCO.h"
#include "vekIPPInvalidDataFilter.h"
#include "vekOutputHDLRBase.h"
#include "vekStringArray.h"
#include "vekTokenCO.h"

class vekIPPCxOutputHDLRTester : public vekOutputHDLRBase
{
public:
    // Both formats are copies of the tokens; empty without them.
    explicit vekIPPCxOutputHDLRTester(const vekTokenCO* format = nullptr);
    ~vekIPPCxOutputHDLRTester() override;

    // Records "<tag> <text>".
    void WriteData(const vekString& tag, const vekString& text) override;
    int GetMaxCount() override { return 16000; }
    vekTokenCO& GetFormat1() override { return m_scanFormat; }
    vekTokenCO& GetFormat2() override { return m_ptMeasFormat; }
    void OnRotaryValue(double, const vekCoordinateSystem*) override {}
    // Records the error (one whose code is 0 is not kept); no line.
    void WriteError(const vekString& tag, const vekError& error) override;
    // Records "<tag> <text>".
    void WriteResponse(const vekString& tag, const vekString& text) override;
    // The plain filter when the format holds Q(), else the invalid-data filter.
    vekDataFilter* GetFilter1() override;
    vekDataFilter* GetFilter2() override;

    vekStringArray& GetLines() { return m_lines; }
    void ClearLines() { m_lines.RemoveAll(); }
    vekErrorCO& GetErrors() { return m_errors; }
    vekTokenCO& GetScanFormatList() { return m_scanFormat; }
    vekTokenCO& GetPtMeasFormatList() { return m_ptMeasFormat; }
    vekDataFilter* GetPlainFilter() { return &m_plainFilter; }
    vekDataFilter* GetInvalidDataFilter() { return &m_invalidFilter; }

    // The standard format of the command tests: X() 10, Y() 11, Z() 12, IJK() 14, ER() 23.
    static void AddStandardFormat(vekTokenCO& tokens);

private:
    vekStringArray m_lines;
    vekTokenCO m_scanFormat;
    vekTokenCO m_ptMeasFormat;
    vekErrorCO m_errors;
    vekDataFilter m_plainFilter;
    vekIPPInvalidDataFilter m_invalidFilter;
};
