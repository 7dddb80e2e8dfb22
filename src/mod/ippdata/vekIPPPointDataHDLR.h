#pragma once
// Writes I++ point data: one point per line, each field named, as
// "X(1.00000),Y(2.00000),Z(3.00000),IJK(0.00000000,0.00000000,1.00000000),ER(1.00000)", in the
// output handler's point-measurement report format and through its point-measurement filter.

#include "vekIPPDataHDLR.h"

class vekIPPPointDataHDLR : public vekIPPDataHDLR
{
public:
    vekIPPPointDataHDLR(const vekString& tag, vekOutputHDLRBase* outputHandler);
    ~vekIPPPointDataHDLR() override;

    int GetPointsPerLine() override { return 1; }
    const vekTokenCO& GetFormat() override;

    vekString FormatX(double x) override;
    vekString FormatY(double y) override;
    vekString FormatZ(double z) override;
    vekString FormatIJK(const vekVector& ijk) override;
    vekString FormatER(double radius) override;
    vekString FormatQ(short q) override;
    vekString FormatIJKAct(int ijkAct) override;
    vekString FormatR(double r) override;
    // "Tool.A(%.2lf)" and so on; empty for a letter other than A, B and C.
    vekString FormatTool(const vekToken& token, vekScanData& data) override;
    vekString FormatRotationalCorrections(double a, double b, double c) override;
};
