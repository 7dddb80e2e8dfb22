#pragma once
// Writes I++ scan data: up to 200 points per line, bare values in the order of the output
// handler's scan report format, as "1.00000,2.00000,3.00000,0.00000000,0.00000000,1.00000000",
// through its scan filter.

#include "vekIPPDataHDLR.h"

class vekIPPScanDataHDLR : public vekIPPDataHDLR
{
public:
    vekIPPScanDataHDLR(const vekString& tag, vekOutputHDLRBase* outputHandler);
    ~vekIPPScanDataHDLR() override;

    int GetPointsPerLine() override { return 200; }
    const vekTokenCO& GetFormat() override;

    vekString FormatX(double x) override;
    vekString FormatY(double y) override;
    vekString FormatZ(double z) override;
    vekString FormatIJK(const vekVector& ijk) override;
    vekString FormatER(double radius) override;
    vekString FormatQ(short q) override;
    vekString FormatIJKAct(int ijkAct) override;
    vekString FormatR(double r) override;
    // The head angle with two decimals; -1000000000.00 for a letter other than A, B and C.
    vekString FormatTool(const vekToken& token, vekScanData& data) override;
    vekString FormatRotationalCorrections(double a, double b, double c) override;
    // Writes the numeric fields straight into the record, the same text as the Format calls
    // (a scan reply holds thousands of them: no text per field).
    void AppendField(vekString& record, const vekToken& token, vekScanData& data, const vekCoordinate& point,
                     const vekVector& direction) override;
};
