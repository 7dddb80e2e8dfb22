/*
 * Turns the fields of scan points into text, either as separate strings through the Format methods
 * or straight into a record through AppendField. AppendField picks a slot, the values and the
 * decimals for a field, and AppendValues then writes the slot's kept text, a fresh short
 * conversion or, failing both, the full conversion. The slots live in the object and change with
 * nearly every new value, so what one point leaves behind serves the next.
 */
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
// Values go out in the I++ number form, whatever the thread's locale (see
// vekIPPRecordText::AppendFixed), comma-separated.
void AppendList(vekIPPRecordText& record, const double* values, int count, int decimals)
{
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            record.AppendChar(',');
        record.AppendFixed(values[i], decimals);
    }
}

vekString Formatted(const double* values, int count, int decimals)
{
    vekString text;
    {
        // The inner block ends the record's life before text is returned, so nothing the record
        // does to the string can come after that.
        vekIPPRecordText record(text);
        AppendList(record, values, count, decimals);
    }
    return text;
}

vekString Formatted(double value, int decimals)
{
    return Formatted(&value, 1, decimals);
}

vekString Triple(double a, double b, double c, int decimals)
{
    const double values[] = {a, b, c};
    return Formatted(values, 3, decimals);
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

// Gathers the values of one field without converting them. The starting slot, count and decimals
// are those of X, so each case sets only what differs: IJK, for example, takes three values with 8
// decimals, the tip radius one value with 5. The decimals here must match those of the Format
// method for the same field, or the two ways of writing would give different texts.
void vekIPPScanDataHDLR::AppendField(vekIPPRecordText& record, const vekToken& token, vekScanData& data,
                                     const vekCoordinate& point, const vekVector& direction)
{
    FieldSlot slot = SLOT_X;
    double values[MAX_VALUES];
    int count = 1;
    int decimals = 5;
    switch (token.GetCategory())
    {
    case vekIPPDataParser::FIELD_X:
        values[0] = point.GetX();
        break;
    case vekIPPDataParser::FIELD_Y:
        slot = SLOT_Y;
        values[0] = point.GetY();
        break;
    case vekIPPDataParser::FIELD_Z:
        slot = SLOT_Z;
        values[0] = point.GetZ();
        break;
    case vekIPPDataParser::FIELD_IJK:
        slot = SLOT_IJK;
        values[0] = direction.GetI();
        values[1] = direction.GetJ();
        values[2] = direction.GetK();
        count = 3;
        decimals = 8;
        break;
    case vekIPPDataParser::FIELD_ER:
        slot = SLOT_ER;
        values[0] = data.GetTipRadius();
        break;
    case vekIPPDataParser::FIELD_R:
        slot = SLOT_R;
        values[0] = data.GetW();
        break;
    case vekIPPDataParser::FIELD_ROTATIONAL_CORRECTIONS:
        slot = SLOT_ROTATIONAL_CORRECTIONS;
        values[0] = data.GetRotCorrA();
        values[1] = data.GetRotCorrB();
        values[2] = data.GetRotCorrC();
        count = 3;
        break;
    default:
        // Categories without a slot go to the base class, and the return keeps them away from the
        // kept texts, as slot still says X here.
        vekIPPDataHDLR::AppendField(record, token, data, point, direction);
        return;
    }
    AppendValues(record, slot, values, count, decimals);
}

inline void vekIPPScanDataHDLR::AppendValues(vekIPPRecordText& record, FieldSlot slot, const double* values, int count,
                                             int decimals)
{
    // A slot is used with one fixed count, so the count need not be kept beside the bits.
    LastField& last = m_last[slot];
    // An empty slot holds -1 decimals, which equals neither 5 nor 8, so its zeroed bits are never
    // taken for a kept value of 0.0.
    bool same = last.decimals == decimals;
    // Bits are compared instead of values because 0.0 == -0.0 holds although the two may be
    // written differently.
    for (int i = 0; i < count && same; ++i)
        same = last.bits[i] == std::bit_cast<uint64_t>(values[i]);
    // KeepShortText runs only when the values differ, and it refills the slot as a side effect;
    // after either success the slot holds the text to write.
    if (same || KeepShortText(last, values, count, decimals))
        record.AppendShort(last.text, last.length);
    else
        WriteValues(record, last, values, count, decimals);
}

// Writes the values one behind the other into the slot itself. The direction 0, 0, 1 with 8
// decimals gives three texts of 10 characters and two commas, so the values start at 0, 11 and 22
// and the length is 32.
bool vekIPPScanDataHDLR::KeepShortText(LastField& last, const double* values, int count, int decimals)
{
    // Each value starts at most a short text and a comma behind the last one's start.
    static_assert(MAX_VALUES * vekIPPNumber::SHORT_FIXED <= vekIPPRecordText::SHORT_TEXT);
    int length = 0;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            last.text[length++] = ',';
        const int n = vekIPPNumber::WriteShortFixed(last.text + length, values[i], decimals);
        if (n == 0)
        {
            // Earlier values may already have overwritten part of the text and bits, so the slot
            // must be marked empty before leaving.
            last.decimals = -1;
            return false;
        }
        length += n;
        last.bits[i] = std::bit_cast<uint64_t>(values[i]);
    }
    last.length = length;
    last.decimals = decimals;
    return true;
}

void vekIPPScanDataHDLR::WriteValues(vekIPPRecordText& record, LastField& last, const double* values, int count,
                                     int decimals)
{
    const vekString text = Formatted(values, count, decimals);
    record.Append(text);
    // Only the text of finite values is kept: it depends on nothing but their bits.
    bool keep = text.Length() <= static_cast<int>(sizeof last.text);
    // The values' bits are stored even when the text turns out not to be keepable; the -1 set
    // below then hides them.
    for (int i = 0; i < count; ++i)
    {
        last.bits[i] = std::bit_cast<uint64_t>(values[i]);
        keep = keep && std::isfinite(values[i]);
    }
    if (!keep)
    {
        // The record already has its text at this point; the only cost is that the same values are
        // converted again next time.
        last.decimals = -1;
        return;
    }
    // No terminating zero is copied, so the kept text is valid only together with its length.
    std::memcpy(last.text, text.GetString(), static_cast<size_t>(text.Length()));
    last.length = text.Length();
    last.decimals = decimals;
}
