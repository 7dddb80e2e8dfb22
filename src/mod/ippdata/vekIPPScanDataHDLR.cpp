#include "vekIPPScanDataHDLR.h"

#include "vekOutputHDLRBase.h"
#include "vekTokenCO.h"
#include "vekVector.h"

namespace
{
vekString Formatted(double value, int decimals)
{
    vekString text;
    text.Format("%.*f", decimals, value);
    return text;
}

vekString Triple(const char* format, double a, double b, double c)
{
    vekString text;
    text.Format(format, a, b, c);
    return text;
}
} // namespace

vekIPPScanDataHDLR::vekIPPScanDataHDLR(const vekString& tag, vekOutputHDLRBase* outputHandler)
    : vekIPPDataHDLR(tag, outputHandler, outputHandler != nullptr ? outputHandler->GetFilter1() : nullptr)
{
}

vekIPPScanDataHDLR::~vekIPPScanDataHDLR() = default;

const vekTokenCO& vekIPPScanDataHDLR::GetFormat()
{
    return GetOutputHandler() != nullptr ? GetOutputHandler()->GetFormat1() : EmptyFormat();
}

vekString vekIPPScanDataHDLR::FormatX(double x)
{
    return Formatted(x, 5);
}

vekString vekIPPScanDataHDLR::FormatY(double y)
{
    return Formatted(y, 5);
}

vekString vekIPPScanDataHDLR::FormatZ(double z)
{
    return Formatted(z, 5);
}

vekString vekIPPScanDataHDLR::FormatIJK(const vekVector& ijk)
{
    return Triple("%.8lf,%.8lf,%.8lf", ijk.GetI(), ijk.GetJ(), ijk.GetK());
}

vekString vekIPPScanDataHDLR::FormatER(double radius)
{
    return Formatted(radius, 5);
}

vekString vekIPPScanDataHDLR::FormatQ(short q)
{
    vekString text;
    text.Format("%d", static_cast<int>(q));
    return text;
}

vekString vekIPPScanDataHDLR::FormatIJKAct(int ijkAct)
{
    vekString text;
    text.Format("%d", ijkAct);
    return text;
}

vekString vekIPPScanDataHDLR::FormatR(double r)
{
    return Formatted(r, 5);
}

vekString vekIPPScanDataHDLR::FormatTool(const vekToken& token, vekScanData& data)
{
    char letter = 0;
    double angle = 0.0;
    if (!GetToolAngle(token, data, letter, angle))
        angle = -1000000000.0;
    return Formatted(angle, 2);
}

vekString vekIPPScanDataHDLR::FormatRotationalCorrections(double a, double b, double c)
{
    return Triple("%.5lf,%.5lf,%.5lf", a, b, c);
}
