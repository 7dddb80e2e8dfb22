#pragma once
// A data handler whose fields write their own names instead of values ("X", "IJK", "RotCorr",
// a tool field its token's text), five points per line, on a format the caller owns.

#include "vekIPPDataHDLR.h"

class vekIPPDataHDLRTester : public vekIPPDataHDLR
{
public:
    vekIPPDataHDLRTester(const vekString& tag, vekOutputHDLRBase* outputHandler, vekDataFilter* filter,
                         const vekTokenCO* format);
    ~vekIPPDataHDLRTester() override;

    int GetPointsPerLine() override { return 5; }
    const vekTokenCO& GetFormat() override;

    vekString FormatX(double) override { return vekString("X"); }
    vekString FormatY(double) override { return vekString("Y"); }
    vekString FormatZ(double) override { return vekString("Z"); }
    vekString FormatIJK(const vekVector&) override { return vekString("IJK"); }
    vekString FormatER(double) override { return vekString("ER"); }
    vekString FormatQ(short) override { return vekString("Q"); }
    vekString FormatIJKAct(int) override { return vekString("IJKAct"); }
    vekString FormatR(double) override { return vekString("R"); }
    vekString FormatTool(const vekToken& token, vekScanData& data) override;
    vekString FormatRotationalCorrections(double, double, double) override { return vekString("RotCorr"); }

private:
    const vekTokenCO* m_format;
};
