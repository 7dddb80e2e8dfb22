/*
 * Fills one work point from field values and hands a copy of it to the collection when a record
 * ends. Values arrive by two routes: as text through ReadField and the single readers, or as
 * numbers already parsed through StorePlainRecord, which walks the category list built by
 * PrepareNumberFields. Both routes write to the same work point and share StoreIJK and
 * StoreRotationalCorrections, so a change to how a field is stored has to keep their results
 * equal.
 */
#include "vekIPPDataToMPParser.h"

#include "vekError.h"
#include "vekIPPUtilsError.h"
#include "vekMeasuredPointCO.h"
#include "vekToken.h"
#include "vekTokenCO.h"

#include <cmath>
#include <cstdint>
#include <cstring>

vekIPPDataToMPParser::vekIPPDataToMPParser(const vekTokenCO* format, vekMeasuredPointCO* points,
                                           const char* separator)
    : vekIPPDataParser(format, separator), m_points(points)
{
}

vekIPPDataToMPParser::~vekIPPDataToMPParser() = default;

vekError vekIPPDataToMPParser::OnRecordComplete()
{
    // Without a collection the text is still read and checked, and the last record can be taken
    // from the work point. Appending a copy leaves the work point free for the next record.
    if (m_points != nullptr)
        m_points->AddCopy(m_workPoint);
    return vekError();
}

bool vekIPPDataToMPParser::PrepareNumberFields()
{
    m_numberFields.clear();
    const vekTokenCO* format = GetFormat();
    for (int i = 0; format != nullptr && i < format->GetCount(); ++i)
    {
        const int category = format->GetAt(i)->GetCategory();
        // Q, IJKAct and tool fields need a range check or the token's letter, and unknown
        // categories store nothing, so one such field sends the whole format to field-by-field
        // reading. The list is then incomplete and must not be used by StorePlainRecord.
        if (!IsSingleNumber(category) && ValuesOf(category) != 3)
            return false;
        m_numberFields.push_back(category);
    }
    return format != nullptr;
}

void vekIPPDataToMPParser::StorePlainRecord(const double* values)
{
    BeginField(0);
    // The pointer advances by as many values as the field holds. For X, Y, Z, IJK the values 1, 2,
    // 3, 0, 0, 1 give touch point (1, 2, 3) and approach point (1, 2, 4).
    for (const int category : m_numberFields)
    {
        if (category == FIELD_IJK)
        {
            StoreIJK(values);
            values += 3;
        }
        else if (category == FIELD_ROTATIONAL_CORRECTIONS)
        {
            StoreRotationalCorrections(values);
            values += 3;
        }
        else
            StoreSingleNumber(category, *values++);
    }
}

vekError vekIPPDataToMPParser::ReadX(const vekString& text)
{
    double value = 0.0;
    vekError error = ReadNumber(text, value);
    if (error.IsOk())
        m_workPoint.GetTouchPoint().SetX(value);
    return error;
}

vekError vekIPPDataToMPParser::ReadY(const vekString& text)
{
    double value = 0.0;
    vekError error = ReadNumber(text, value);
    if (error.IsOk())
        m_workPoint.GetTouchPoint().SetY(value);
    return error;
}

vekError vekIPPDataToMPParser::ReadZ(const vekString& text)
{
    double value = 0.0;
    vekError error = ReadNumber(text, value);
    if (error.IsOk())
        m_workPoint.GetTouchPoint().SetZ(value);
    return error;
}

vekError vekIPPDataToMPParser::ReadIJK(const vekString& text)
{
    // A local array takes the numbers first, so "1,2,x" fails without leaving half a direction in
    // the work point.
    double ijk[3] = {0.0, 0.0, 0.0};
    vekError error = ReadNumbers(text, 3, ijk);
    if (error.IsOk())
        StoreIJK(ijk);
    return error;
}

void vekIPPDataToMPParser::StoreIJK(const double ijk[3])
{
    // The sum is made once, from the touch point of this moment. Setting X, Y or Z later does not
    // move the approach point along.
    const vekCoordinate& touch = m_workPoint.GetTouchPointConst();
    m_workPoint.SetApproachPoint(vekCoordinate(touch.GetX() + ijk[0], touch.GetY() + ijk[1], touch.GetZ() + ijk[2]));
}

vekError vekIPPDataToMPParser::ReadER(const vekString& text)
{
    double value = 0.0;
    vekError error = ReadNumber(text, value);
    if (error.IsOk())
        m_workPoint.SetTipRadius(value);
    return error;
}

vekError vekIPPDataToMPParser::ReadR(const vekString& text)
{
    double value = 0.0;
    vekError error = ReadNumber(text, value);
    if (error.IsOk())
        m_workPoint.SetRotaryW(value);
    return error;
}

vekError vekIPPDataToMPParser::ReadWhole(const vekString& text, double low, double high, long& value) const
{
    double number = 0.0;
    vekError error = ReadNumber(text, number);
    if (error.IsError())
        return error;
    // The test comes before the cast because converting a double outside the range of long is
    // undefined. It accepts "2.0" as 2 and refuses "2.5"; a NaN fails too, since it differs from
    // its own floor.
    if (number != std::floor(number) || number < low || number > high)
    {
        vekString hint;
        hint.Format("\"%s\" is not a whole number from %.0f to %.0f", text.GetString(), low, high);
        return vekError(vekIPPUTILS_INVALID_DATA, hint);
    }
    value = static_cast<long>(number);
    return vekError();
}

vekError vekIPPDataToMPParser::ReadQ(const vekString& text)
{
    long value = 0;
    vekError error = ReadWhole(text, INT16_MIN, UINT16_MAX, value);
    // The detour through uint16_t wraps the upper half into negative values: 40000 becomes -25536,
    // while -5 stays -5.
    if (error.IsOk())
        m_workPoint.SetQ(static_cast<int16_t>(static_cast<uint16_t>(value)));
    return error;
}

vekError vekIPPDataToMPParser::ReadIJKAct(const vekString& text)
{
    long value = 0;
    // These limits let the later cast to int keep the exact value even where long is wider.
    vekError error = ReadWhole(text, INT32_MIN, INT32_MAX, value);
    if (error.IsOk())
        m_workPoint.SetIJKAct(static_cast<int>(value));
    return error;
}

char vekIPPDataToMPParser::ToolLetter(const char* name)
{
    if (std::strncmp(name, "Tool.", 5) != 0)
        return 0;
    // For the bare text "Tool." this reads the terminating zero, which matches no letter and gives
    // 0.
    const char letter = name[5];
    return letter == 'A' || letter == 'B' || letter == 'C' ? letter : 0;
}

vekError vekIPPDataToMPParser::ReadTool(const vekString& tokenText, const vekString& text)
{
    // The letter is checked before the number, so a wrong token is reported even when the value is
    // unreadable as well.
    const char letter = ToolLetter(tokenText.GetString());
    if (letter == 0)
    {
        vekString hint;
        hint.Format("\"%s\" names no tool angle (Tool.A, Tool.B or Tool.C)", tokenText.GetString());
        return vekError(vekIPPUTILS_INVALID_DATA, hint);
    }
    double value = 0.0;
    vekError error = ReadNumber(text, value);
    if (error.IsError())
        return error;
    if (letter == 'A')
        SetToolA(value);
    else if (letter == 'B')
        SetToolB(value);
    else
        SetToolC(value);
    return error;
}

vekError vekIPPDataToMPParser::ReadRotationalCorrections(const vekString& text)
{
    double abc[3] = {0.0, 0.0, 0.0};
    vekError error = ReadNumbers(text, 3, abc);
    if (error.IsOk())
        StoreRotationalCorrections(abc);
    return error;
}

void vekIPPDataToMPParser::StoreRotationalCorrections(const double abc[3])
{
    m_workPoint.SetRotationalCorrections(abc[0], abc[1], abc[2]);
}

vekError vekIPPDataToMPParser::ReadField(int category, const vekString& tokenText, const vekString& text)
{
    switch (category)
    {
    case FIELD_X:
        return ReadX(text);
    case FIELD_Y:
        return ReadY(text);
    case FIELD_Z:
        return ReadZ(text);
    case FIELD_IJK:
        return ReadIJK(text);
    case FIELD_ER:
        return ReadER(text);
    case FIELD_Q:
        return ReadQ(text);
    case FIELD_IJKACT:
        return ReadIJKAct(text);
    case FIELD_R:
        return ReadR(text);
    case FIELD_TOOL:
        return ReadTool(tokenText, text);
    case FIELD_ROTATIONAL_CORRECTIONS:
        return ReadRotationalCorrections(text);
    default:
        // The text is not looked at, so even text that is no number passes without an error.
        return vekError();
    }
}

vekError vekIPPDataToMPParser::OnRecord()
{
    // This is a virtual call, so a derived parser's own record handling runs here as well.
    return OnRecordComplete();
}

vekMeasuredPoint& vekIPPDataToMPParser::GetPoint()
{
    // The reference is to the live work point, whose contents are replaced when the next record
    // begins; copy it to keep a record.
    return m_workPoint;
}

const vekMeasuredPoint& vekIPPDataToMPParser::GetPointConst() const
{
    return m_workPoint;
}

vekError vekIPPDataToMPParser::SetX(const vekString& text)
{
    // Like the other setters below, this does not start a fresh point: values from earlier calls
    // stay until they are overwritten.
    return ReadX(text);
}

vekError vekIPPDataToMPParser::SetY(const vekString& text)
{
    return ReadY(text);
}

vekError vekIPPDataToMPParser::SetZ(const vekString& text)
{
    return ReadZ(text);
}

vekError vekIPPDataToMPParser::SetIJK(const vekString& text)
{
    // X, Y and Z have to be set first, because the approach point is built on them.
    return ReadIJK(text);
}

vekError vekIPPDataToMPParser::SetER(const vekString& text)
{
    return ReadER(text);
}

vekError vekIPPDataToMPParser::SetR(const vekString& text)
{
    return ReadR(text);
}

vekError vekIPPDataToMPParser::SetQ(const vekString& text)
{
    return ReadQ(text);
}

vekError vekIPPDataToMPParser::SetIJKAct(const vekString& text)
{
    return ReadIJKAct(text);
}

vekError vekIPPDataToMPParser::SetRotCorr(const vekString& text)
{
    return ReadRotationalCorrections(text);
}

vekError vekIPPDataToMPParser::SetTool(const vekString& tokenText, const vekString& text)
{
    // A token text of "Tool.B()" with the value "45" sets angle B to 45 and leaves A and C as they
    // are.
    return ReadTool(tokenText, text);
}
