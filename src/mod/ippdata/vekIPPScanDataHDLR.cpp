#include "vekIPPScanDataHDLR.h"

#include "vekCoordinate.h"
#include "vekIPPDataParser.h"
#include "vekIPPNumber.h"
#include "vekOutputHDLRBase.h"
#include "vekScanData.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekVector.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// Values go out in the I++ number form, whatever the thread's locale: a scan reply writes
// thousands of them, so each is written straight into the text. A value that is not finite
// keeps the text C's "%.*f" gives it.
void AppendFixed(vekString& text, double value, int decimals)
{
    if (!vekIPPNumber::Append(text, value, decimals))
        text += vekString(value, decimals);
}

vekString Formatted(double value, int decimals)
{
    vekString text;
    AppendFixed(text, value, decimals);
    return text;
}

void AppendTriple(vekString& text, double a, double b, double c, int decimals)
{
    AppendFixed(text, a, decimals);
    text.AppendChar(',');
    AppendFixed(text, b, decimals);
    text.AppendChar(',');
    AppendFixed(text, c, decimals);
}

vekString Triple(double a, double b, double c, int decimals)
{
    vekString text;
    AppendTriple(text, a, b, c, decimals);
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
    return Triple(ijk.GetI(), ijk.GetJ(), ijk.GetK(), 8);
}

vekString vekIPPScanDataHDLR::FormatER(double radius)
{
    return Formatted(radius, 5);
}

vekString vekIPPScanDataHDLR::FormatQ(short q)
{
    return vekString(static_cast<int>(q));
}

vekString vekIPPScanDataHDLR::FormatIJKAct(int ijkAct)
{
    return vekString(ijkAct);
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
    return Triple(a, b, c, 5);
}

void vekIPPScanDataHDLR::AppendField(vekString& record, const vekToken& token, vekScanData& data,
                                     const vekCoordinate& point, const vekVector& direction)
{
    switch (token.GetCategory())
    {
    case vekIPPDataParser::FIELD_X:
        AppendNumber(record, SLOT_X, point.GetX(), 5);
        break;
    case vekIPPDataParser::FIELD_Y:
        AppendNumber(record, SLOT_Y, point.GetY(), 5);
        break;
    case vekIPPDataParser::FIELD_Z:
        AppendNumber(record, SLOT_Z, point.GetZ(), 5);
        break;
    case vekIPPDataParser::FIELD_IJK:
        AppendNumbers(record, SLOT_I, direction.GetI(), direction.GetJ(), direction.GetK(), 8);
        break;
    case vekIPPDataParser::FIELD_ER:
        AppendNumber(record, SLOT_ER, data.GetTipRadius(), 5);
        break;
    case vekIPPDataParser::FIELD_R:
        AppendNumber(record, SLOT_R, data.GetW(), 5);
        break;
    case vekIPPDataParser::FIELD_ROTATIONAL_CORRECTIONS:
        AppendNumbers(record, SLOT_ROTATION_A, data.GetRotCorrA(), data.GetRotCorrB(), data.GetRotCorrC(), 5);
        break;
    default:
        vekIPPDataHDLR::AppendField(record, token, data, point, direction);
        break;
    }
}

void vekIPPScanDataHDLR::AppendNumber(vekString& record, NumberSlot slot, double value, int decimals)
{
    const LastNumber& last = m_last[slot];
    if (last.decimals == decimals && last.bits == std::bit_cast<uint64_t>(value))
        record.Append(last.text, last.length);
    else
        WriteNumber(record, m_last[slot], value, decimals);
}

void vekIPPScanDataHDLR::WriteNumber(vekString& record, LastNumber& last, double value, int decimals)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int start = record.Length();
    AppendFixed(record, value, decimals);
    const int length = record.Length() - start;
    // Only the text of a finite value is kept: it depends on nothing but the value's bits.
    if (!std::isfinite(value) || length > static_cast<int>(sizeof last.text))
    {
        last.decimals = -1;
        return;
    }
    std::memcpy(last.text, record.GetString() + start, static_cast<size_t>(length));
    last.length = length;
    last.bits = bits;
    last.decimals = decimals;
}

void vekIPPScanDataHDLR::AppendNumbers(vekString& record, NumberSlot first, double a, double b, double c,
                                       int decimals)
{
    AppendNumber(record, first, a, decimals);
    record.AppendChar(',');
    AppendNumber(record, static_cast<NumberSlot>(first + 1), b, decimals);
    record.AppendChar(',');
    AppendNumber(record, static_cast<NumberSlot>(first + 2), c, decimals);
}
