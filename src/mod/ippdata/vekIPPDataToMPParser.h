#pragma once
// The base of the Data() parsers that build measured points: the value readers fill a work
// point, and every complete record appends a copy of it to the target collection.
//
// Every record starts from a fresh work point (touch and approach at the origin, tip radius,
// W, corrections and Q 0, IJKAct 1, no head angle), so a field missing from the format
// never carries a value over from the record before. The work point is cleared when the
// first field of the next record is read, so it still holds the last record afterwards.
//
// Each reader answers vekIPPUTILS_INVALID_DATA naming the text when the text is not what the
// field holds (a number, three numbers for IJK and rotational corrections, a whole number for Q
// and IJKAct, a tool letter A, B or C): nothing is stored then, never a silent 0.

#include "vekError.h"
#include "vekIPPDataParser.h"
#include "vekMeasuredPoint.h"

#include <vector>

class vekMeasuredPointCO;

class vekIPPDataToMPParser : public vekIPPDataParser
{
public:
    // Neither the format nor the target collection is owned; both must outlive the parser.
    vekIPPDataToMPParser(const vekTokenCO* format, vekMeasuredPointCO* points, const char* separator);
    ~vekIPPDataToMPParser() override;

    // Appends a copy of the work point; no error.
    vekError OnRecordComplete() override;

    vekMeasuredPointCO* GetPointCO() const { return m_points; }
    vekMeasuredPoint& GetWorkPoint() { return m_workPoint; }
    const vekMeasuredPoint& GetWorkPoint() const { return m_workPoint; }

    // The value readers, each for the value text of one field.
    // The touch point's X, Y or Z.
    vekError ReadX(const vekString& text);
    vekError ReadY(const vekString& text);
    vekError ReadZ(const vekString& text);
    // "i,j,k": the approach point becomes the touch point held now plus (i, j, k), so IJK
    // follows X, Y and Z in a format.
    vekError ReadIJK(const vekString& text);
    // The tip radius.
    vekError ReadER(const vekString& text);
    // The rotary-table angle W.
    vekError ReadR(const vekString& text);
    // A whole number from -32768 to 65535, kept as 16 bits (65535 is -1).
    vekError ReadQ(const vekString& text);
    // A whole number.
    vekError ReadIJKAct(const vekString& text);
    // The head angle named by the letter after "Tool." in the token text ("Tool.Alignment()"
    // is A); another letter is refused.
    vekError ReadTool(const vekString& tokenText, const vekString& text);
    // "a,b,c": rotational corrections A, B and C.
    vekError ReadRotationalCorrections(const vekString& text);
    void SetToolA(double a) { m_workPoint.SetToolA(a); }
    void SetToolB(double b) { m_workPoint.SetToolB(b); }
    void SetToolC(double c) { m_workPoint.SetToolC(c); }

    // The names the tests use.
    vekError OnRecord();
    vekMeasuredPoint& GetPoint();
    const vekMeasuredPoint& GetPointConst() const;
    vekError SetX(const vekString& text);
    vekError SetY(const vekString& text);
    vekError SetZ(const vekString& text);
    vekError SetIJK(const vekString& text);
    vekError SetER(const vekString& text);
    vekError SetR(const vekString& text);
    vekError SetQ(const vekString& text);
    vekError SetIJKAct(const vekString& text);
    vekError SetRotCorr(const vekString& text);
    vekError SetTool(const vekString& tokenText, const vekString& text);

protected:
    // For ParseField: before the first field of a record, the work point starts afresh.
    void BeginField(int fieldIndex)
    {
        if (fieldIndex == 0)
            m_workPoint = m_freshPoint;
    }
    // What ReadIJK and ReadRotationalCorrections store once their three values are read.
    void StoreIJK(const double ijk[3]);
    void StoreRotationalCorrections(const double abc[3]);
    // The value reader of the field's category; categories without one read nothing.
    vekError ReadField(int category, const vekString& tokenText, const vekString& text);
    // The same for the characters from begin to end: the single numbers are read where they
    // stand, the other fields from a text of the piece. Inline: a scan reads a field per value,
    // and the error is made only for a value that is no number.
    vekError ReadField(int category, const vekString& tokenText, const char* begin, const char* end)
    {
        if (!IsSingleNumber(category))
            return ReadField(category, tokenText, vekString(begin, static_cast<int>(end - begin)));
        double value = 0.0;
        if (!TryReadNumber(begin, end, value))
            return ReadNumber(begin, end, value);
        StoreSingleNumber(category, value);
        return vekError();
    }
    // Takes the format's fields for StorePlainRecord: true when every one holds only numbers
    // stored as they are (X, Y, Z, IJK, ER, R and rotational corrections).
    bool PrepareNumberFields();
    // A record's values in the format's order, stored from a fresh work point as each field's
    // reader stores its numbers; for the fields PrepareNumberFields took, all numbers.
    void StorePlainRecord(const double* values) override;
    // The head angle letter of "Tool.<letter>...": 'A', 'B', 'C', or 0 for anything else.
    static char ToolLetter(const char* name);

private:
    // X, Y, Z, ER and R: one number each, stored as it is read.
    static bool IsSingleNumber(int category)
    {
        return category == FIELD_X || category == FIELD_Y || category == FIELD_Z || category == FIELD_ER ||
               category == FIELD_R;
    }
    void StoreSingleNumber(int category, double value)
    {
        if (category == FIELD_X)
            m_workPoint.GetTouchPoint().SetX(value);
        else if (category == FIELD_Y)
            m_workPoint.GetTouchPoint().SetY(value);
        else if (category == FIELD_Z)
            m_workPoint.GetTouchPoint().SetZ(value);
        else if (category == FIELD_ER)
            m_workPoint.SetTipRadius(value);
        else
            m_workPoint.SetRotaryW(value);
    }

    vekMeasuredPointCO* m_points;
    vekMeasuredPoint m_workPoint;
    // What every record starts from, kept so that a record's start copies it instead of making one.
    const vekMeasuredPoint m_freshPoint;
    // The categories of the format's fields as PrepareNumberFields took them: a record of
    // plain values is stored without asking the format for each value.
    std::vector<int> m_numberFields;

    vekError ReadWhole(const vekString& text, double low, double high, long& value) const;
};
