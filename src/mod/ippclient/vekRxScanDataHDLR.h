#pragma once
// Handler of scan answers: every data line is a list of records "x,y,z,i,j,k" (record
// format 1 adds a seventh value, ER, which is skipped). Each complete record goes to the
// server interface as a scanned point, followed by OnScanData; OnScanData fires once more
// after the line. A record cut short, or an empty or non-numeric field, ends the line
// there; nothing after it is read.

#include "vekRxHDLR.h"

class vekRxScanDataHDLR : public vekRxHDLR
{
public:
    explicit vekRxScanDataHDLR(zolRxEvents* serverInterface);
    ~vekRxScanDataHDLR() override;
    void OnData(const vekString& text) override;
    // A new handler for the same interface, record format 0.
    vekRxScanDataHDLR* Clone() const override;

    // 0: six values a record; 1: seven, the last skipped.
    void SetRecordFormat(int format) { m_recordFormat = format; }
    int GetRecordFormat() const { return m_recordFormat; }
    bool SkipsExtraValue() const { return m_recordFormat == 1; }

private:
    int m_recordFormat = 0;
};
