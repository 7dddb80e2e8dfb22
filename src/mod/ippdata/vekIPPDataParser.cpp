#include "vekIPPDataParser.h"

#include "vekError.h"
#include "vekIPPUtilsError.h"
#include "vekStringTokenIT.h"
#include "vekToken.h"
#include "vekTokenCO.h"

#include <cstring>

namespace
{
// A separator that can stand in no plain number and always separates: where a plain number
// stops at it, the number is the whole piece the tokenizer would cut.
bool IsPlainSeparator(const vekString& separator)
{
    if (separator.Length() != 1)
        return false;
    const char c = separator.GetString()[0];
    return !(c >= '0' && c <= '9') && c != '.' && c != '+' && c != '-' && c != '\r' && c != '\n';
}
} // namespace

vekIPPDataParser::vekIPPDataParser(const vekTokenCO* format, const char* separator)
    : m_format(format), m_separator(separator)
{
}

vekIPPDataParser::~vekIPPDataParser() = default;

int vekIPPDataParser::GetFieldsPerRecord() const
{
    int values = 0;
    for (int i = 0; m_format != nullptr && i < m_format->GetCount(); ++i)
        values += ValuesOf(m_format->GetAt(i)->GetCategory());
    return values;
}

vekError vekIPPDataParser::CheckFieldCount(int valuesRead, int valuesPerRecord) const
{
    if (valuesPerRecord <= 0)
        return vekError();
    const int remainder = valuesRead % valuesPerRecord;
    if (remainder == 0)
        return vekError();
    vekString hint;
    hint.Format("Incorrect number of fields in Data (+%d or %d needed)", valuesPerRecord - remainder, -remainder);
    return vekError(vekIPPUTILS_INVALID_DATA, hint);
}

bool vekIPPDataParser::PreparePlainRecords()
{
    return false;
}

void vekIPPDataParser::StorePlainRecord(const double*)
{
}

vekError vekIPPDataParser::ReadPlainRecords(const char*& text, int valuesPerRecord, int& valuesRead)
{
    // Formats longer than this are read field by field.
    constexpr int MAX_VALUES = 64;
    if (valuesPerRecord > MAX_VALUES || !IsPlainSeparator(m_separator) || !PreparePlainRecords())
        return vekError();
    const char separator = m_separator.GetString()[0];
    const char* const end = text + std::strlen(text);
    double values[MAX_VALUES];
    for (;;)
    {
        // Nothing is stored before the whole record is known to be plain.
        const char* const next = vekIPPNumber::ReadPlainValues(text, end, separator, values, valuesPerRecord);
        if (next == nullptr)
            return vekError();
        StorePlainRecord(values);
        valuesRead += valuesPerRecord;
        text = next;
        vekError recordError = OnRecordComplete();
        if (recordError.IsError())
            return recordError;
    }
}

vekError vekIPPDataParser::ParseData(const char* text)
{
    const int fieldCount = m_format != nullptr ? m_format->GetCount() : 0;
    const int valuesPerRecord = GetFieldsPerRecord();
    int fieldIndex = 0;
    int valuesRead = 0;
    if (fieldCount > 0 && text != nullptr)
    {
        vekError recordError = ReadPlainRecords(text, valuesPerRecord, valuesRead);
        if (recordError.IsError())
            return recordError;
    }
    vekStringTokenIT pieces(text, m_separator, vekStringTokenIT::IGNORE_LINE_ENDS | vekStringTokenIT::TEXT_OUTLIVES);
    // The first error ends the text and is answered as it is; a scan reads tens of
    // thousands of fields, so a good result is never copied into a held one.
    while (pieces.Next())
    {
        if (fieldCount == 0 || valuesPerRecord == 0)
            return vekError(vekIPPUTILS_INVALID_DATA, "Data given for a format without fields");
        int consumed = 0;
        vekError fieldError = ParseField(fieldIndex, pieces, consumed);
        if (fieldError.IsError())
            return fieldError;
        if (consumed == 0)
            continue; // a piece that is no field (blanks and line ends only) takes no place
        valuesRead += consumed;
        fieldIndex = (fieldIndex + 1) % fieldCount;
        if (valuesRead % valuesPerRecord == 0)
        {
            vekError recordError = OnRecordComplete();
            if (recordError.IsError())
                return recordError;
        }
    }
    return CheckFieldCount(valuesRead, valuesPerRecord);
}

vekError vekIPPDataParser::ReadNumber(const vekString& text, double& value)
{
    return ReadNumber(text.GetString(), text.GetString() + text.Length(), value);
}

vekError vekIPPDataParser::ReadNumber(const char* begin, const char* end, double& value)
{
    if (TryReadNumber(begin, end, value))
        return vekError();
    vekString hint;
    hint.Format("\"%s\" is not a number", vekString(begin, static_cast<int>(end - begin)).GetString());
    return vekError(vekIPPUTILS_INVALID_DATA, hint);
}

vekError vekIPPDataParser::ReadNumbers(const vekString& text, int count, double* values)
{
    vekStringTokenIT parts(text, ",", vekStringTokenIT::EMPTY_AS_SPACE);
    int read = 0;
    while (read <= count && parts.Next())
    {
        if (read < count)
        {
            vekError error = ReadNumber(parts.GetToken(), values[read]);
            if (error.IsError())
                return error;
        }
        ++read;
    }
    if (read == count)
        return vekError();
    vekString hint;
    hint.Format("\"%s\" should hold %d numbers", text.GetString(), count);
    return vekError(vekIPPUTILS_INVALID_DATA, hint);
}

bool vekIPPDataParser::IsBlankPiece(const vekString& piece)
{
    return IsBlankPiece(piece.GetString(), piece.GetString() + piece.Length());
}
