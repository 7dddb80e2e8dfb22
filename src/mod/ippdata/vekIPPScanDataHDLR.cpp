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
    auto one = [&](FieldSlot slot, double value, int decimals) { AppendValues(record, slot, &value, 1, decimals); };
    auto three = [&](FieldSlot slot, double a, double b, double c, int decimals) {
        const double values[MAX_VALUES] = {a, b, c};
        AppendValues(record, slot, values, 3, decimals);
    };
    switch (token.GetCategory())
    {
    case vekIPPDataParser::FIELD_X:
        one(SLOT_X, point.GetX(), 5);
        break;
    case vekIPPDataParser::FIELD_Y:
        one(SLOT_Y, point.GetY(), 5);
        break;
    case vekIPPDataParser::FIELD_Z:
        one(SLOT_Z, point.GetZ(), 5);
        break;
    case vekIPPDataParser::FIELD_IJK:
        three(SLOT_IJK, direction.GetI(), direction.GetJ(), direction.GetK(), 8);
        break;
    case vekIPPDataParser::FIELD_ER:
        one(SLOT_ER, data.GetTipRadius(), 5);
        break;
    case vekIPPDataParser::FIELD_R:
        one(SLOT_R, data.GetW(), 5);
        break;
    case vekIPPDataParser::FIELD_ROTATIONAL_CORRECTIONS:
        three(SLOT_ROTATIONAL_CORRECTIONS, data.GetRotCorrA(), data.GetRotCorrB(), data.GetRotCorrC(), 5);
        break;
    default:
        vekIPPDataHDLR::AppendField(record, token, data, point, direction);
        break;
    }
}

void vekIPPScanDataHDLR::AppendValues(vekString& record, FieldSlot slot, const double* values, int count,
                                      int decimals)
{
    const LastField& last = m_last[slot];
    bool same = last.decimals == decimals;
    for (int i = 0; i < count && same; ++i)
        same = last.bits[i] == std::bit_cast<uint64_t>(values[i]);
    if (same)
        record.Append(last.text, last.length);
    else
        WriteValues(record, m_last[slot], values, count, decimals);
}

void vekIPPScanDataHDLR::WriteValues(vekString& record, LastField& last, const double* values, int count,
                                     int decimals)
{
    const int start = record.Length();
    // Only the text of finite values is kept: it depends on nothing but their bits.
    bool keep = true;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            record.AppendChar(',');
        AppendFixed(record, values[i], decimals);
        last.bits[i] = std::bit_cast<uint64_t>(values[i]);
        keep = keep && std::isfinite(values[i]);
    }
    const int length = record.Length() - start;
    if (!keep || length > static_cast<int>(sizeof last.text))
    {
        last.decimals = -1;
        return;
    }
    std::memcpy(last.text, record.GetString() + start, static_cast<size_t>(length));
    last.length = length;
    last.decimals = decimals;
}
