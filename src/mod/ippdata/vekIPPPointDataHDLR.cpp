/*
 * Turns the single values of a measured point into named text fields, each a name with its value
 * in brackets. The output handler supplies the second of its filters and formats, which is what
 * sets point data apart here. The formatters keep no state, so they can be called in any order.
 */
#include "vekIPPPointDataHDLR.h"

#include "vekOutputHDLRBase.h"
#include "vekTokenCO.h"
#include "vekVector.h"

namespace
{
// Five decimals, so "ER" with 1.5 gives "ER(1.50000)".
vekString Formatted(const char* name, double value)
{
    vekString text;
    text.Format("%s(%.5lf)", name, value);
    return text;
}
} // namespace

// The handler may be null: the base then gets a null filter, and GetFormat falls back to
// EmptyFormat.
vekIPPPointDataHDLR::vekIPPPointDataHDLR(const vekString& tag, vekOutputHDLRBase* outputHandler)
    : vekIPPDataHDLR(tag, outputHandler, outputHandler != nullptr ? outputHandler->GetFilter2() : nullptr)
{
}

vekIPPPointDataHDLR::~vekIPPPointDataHDLR() = default;

const vekTokenCO& vekIPPPointDataHDLR::GetFormat()
{
    return GetOutputHandler() != nullptr ? GetOutputHandler()->GetFormat2() : EmptyFormat();
}

vekString vekIPPPointDataHDLR::FormatX(double x)
{
    return Formatted("X", x);
}

vekString vekIPPPointDataHDLR::FormatY(double y)
{
    return Formatted("Y", y);
}

vekString vekIPPPointDataHDLR::FormatZ(double z)
{
    return Formatted("Z", z);
}

vekString vekIPPPointDataHDLR::FormatIJK(const vekVector& ijk)
{
    vekString text;
    text.Format("IJK(%.8lf,%.8lf,%.8lf)", ijk.GetI(), ijk.GetJ(), ijk.GetK());
    return text;
}

vekString vekIPPPointDataHDLR::FormatER(double radius)
{
    return Formatted("ER", radius);
}

vekString vekIPPPointDataHDLR::FormatQ(short q)
{
    vekString text;
    text.Format("Q(%hd)", q);
    return text;
}

vekString vekIPPPointDataHDLR::FormatIJKAct(int ijkAct)
{
    vekString text;
    text.Format("IJKAct(%d)", ijkAct);
    return text;
}

vekString vekIPPPointDataHDLR::FormatR(double r)
{
    return Formatted("R", r);
}

// Letter and angle are used only when GetToolAngle succeeds; otherwise the text stays empty.
vekString vekIPPPointDataHDLR::FormatTool(const vekToken& token, vekScanData& data)
{
    char letter = 0;
    double angle = 0.0;
    vekString text;
    if (GetToolAngle(token, data, letter, angle))
        text.Format("Tool.%c(%.2lf)", letter, angle);
    return text;
}

vekString vekIPPPointDataHDLR::FormatRotationalCorrections(double a, double b, double c)
{
    vekString text;
    text.Format("RotationalCorrections(%.5lf,%.5lf,%.5lf)", a, b, c);
    return text;
}
