#pragma once
// Reads the text of an I++ Data() argument or data response field by field against a
// report format (a vekTokenCO whose token categories name the fields: 10 X, 11 Y, 12 Z,
// 13 Q, 14 IJK, 23 ER, 25 Tool.A/B/C, 48 R, 52 IJKAct, 56 RotationalCorrections). The
// text is cut at the separator characters (carriage return and line feed never separate;
// empty pieces are skipped); ParseField reads one field and tells how many values it took,
// and every whole record is handed to OnRecordComplete. Derived parsers say what a field
// and a record are.
//
// A scan line is hundreds of records of bare numbers, so a parser may take whole records of
// plain values at once (PreparePlainRecords): from the start of the text, while every value of a
// record is a plain number (vekIPPNumber::ReadPlain) ended by the one separator character or
// the text's end, ParseData reads the record's values itself and hands them to
// StorePlainRecord. The first record that is not so, and everything after it, is read field
// by field; what is stored and answered is the same either way.

#include "vekIPPNumber.h"
#include "vekString.h"

class vekError;
class vekStringTokenIT;
class vekTokenCO;

class vekIPPDataParser
{
public:
    // Category numbers of the report-format tokens.
    enum
    {
        FIELD_X = 10,
        FIELD_Y = 11,
        FIELD_Z = 12,
        FIELD_Q = 13,
        FIELD_IJK = 14,
        FIELD_ER = 23,
        FIELD_TOOL = 25,
        FIELD_R = 48,
        FIELD_IJKACT = 52,
        FIELD_ROTATIONAL_CORRECTIONS = 56
    };

    // The format is not owned and must outlive the parser.
    vekIPPDataParser(const vekTokenCO* format, const char* separator);
    vekIPPDataParser(const vekIPPDataParser&) = delete;
    vekIPPDataParser& operator=(const vekIPPDataParser&) = delete;
    virtual ~vekIPPDataParser();

    // Values in one record: the sum of ValuesOf over the format's fields.
    virtual int GetFieldsPerRecord() const;
    // Values a field of the category holds: 3 for IJK and rotational corrections, 1 for
    // every other field.
    static int ValuesOf(int category)
    {
        return category == FIELD_IJK || category == FIELD_ROTATIONAL_CORRECTIONS ? 3 : 1;
    }
    // No error for a whole number of records; else vekIPPUTILS_INVALID_DATA with the hint
    // "Incorrect number of fields in Data (+<missing> or -<extra> needed)".
    virtual vekError CheckFieldCount(int valuesRead, int valuesPerRecord) const;
    // Called after the last value of every record.
    virtual vekError OnRecordComplete() = 0;
    // Reads the field at the index of the format from the tokenizer's current piece (it may
    // take more pieces) and answers how many values it took. A piece that is no field at
    // all (only blanks and line ends) takes 0 values and leaves the format where it is.
    virtual vekError ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed) = 0;
    // Asked once per text, before its first record: true when this parser takes records of
    // plain values whole, and is then ready to store them. The base takes none.
    virtual bool PreparePlainRecords();
    // One record of plain values, GetFieldsPerRecord of them in the format's order, stored as
    // ParseField would store them one by one; OnRecordComplete follows. Called only after
    // PreparePlainRecords answered true for the text; the base stores nothing.
    virtual void StorePlainRecord(const double* values);

    // No error, or the first error met: a field's, a record's or the count check's. An
    // empty text is no error; text against a format without fields is 3001.
    vekError ParseData(const char* text);
    const vekTokenCO* GetFormat() const { return m_format; }
    const vekString& GetSeparator() const { return m_separator; }
    // The name the tests use for GetFieldsPerRecord.
    int GetComponentCount() const { return GetFieldsPerRecord(); }

    // The whole text (blanks and line ends around it allowed) as one number;
    // vekIPPUTILS_INVALID_DATA naming the text when it is not one, never a silent 0.
    static vekError ReadNumber(const vekString& text, double& value);
    // The same for the characters from begin to end (a piece of a longer text).
    static vekError ReadNumber(const char* begin, const char* end, double& value);
    // The same without an error object, for readers that make the error only when there is
    // one (a scan has tens of thousands of good values): false, value unchanged, when the
    // characters are no number. Defined here, as IsBlankPiece of characters: a scan asks them
    // for every value.
    static bool TryReadNumber(const char* begin, const char* end, double& value)
    {
        if (vekIPPNumber::ReadPlain(begin, end, value))
            return true; // nothing to trim
        // Line ends never separate, so the last value of a line carries them.
        while (begin < end && IsLineEnd(*begin))
            ++begin;
        while (end > begin && IsLineEnd(end[-1]))
            --end;
        return vekIPPNumber::Read(begin, end, value);
    }
    // Exactly count numbers separated by ","; vekIPPUTILS_INVALID_DATA when one cannot be read
    // or the count differs.
    static vekError ReadNumbers(const vekString& text, int count, double* values);
    // Only blanks, tabs and line ends (what follows the last value of a line).
    static bool IsBlankPiece(const vekString& piece);
    static bool IsBlankPiece(const char* begin, const char* end)
    {
        for (const char* c = begin; c < end && *c != 0; ++c)
            if (*c != ' ' && *c != '\t' && !IsLineEnd(*c))
                return false;
        return true;
    }

private:
    const vekTokenCO* m_format;
    vekString m_separator;

    // Reads whole records of plain values from text onwards (see above) and moves text to the
    // first record that is not one; no error, or OnRecordComplete's.
    vekError ReadPlainRecords(const char*& text, int valuesPerRecord, int& valuesRead);

    static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
};
