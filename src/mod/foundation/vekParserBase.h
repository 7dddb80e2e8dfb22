#pragma once
// Validated conversions of a value text to integer, floating point, truth value and plain
// text, each through a fixed pattern, for the system's text parsers. Remembers the
// normalised text of the last value. Leading and trailing blanks around a value are
// allowed. A parser object is used by one thread at a time.

#include "vekPatternCO.h"
#include "vekString.h"

class vekPattern;

class vekParserBase
{
public:
    // Indexes of GetParserPattern.
    enum PatternIndex
    {
        INTEGER_PATTERN = 0,
        DOUBLE_PATTERN = 1,
        TEXT_PATTERN = 2,
        BOOL_PATTERN = 3
    };

    vekParserBase();
    vekParserBase(const vekParserBase&) = delete;
    vekParserBase& operator=(const vekParserBase&) = delete;
    virtual ~vekParserBase();

    // An optionally signed integer. On success the output (when given) is set and the last
    // value is the number in decimal. A blank, malformed or out-of-range text answers
    // false, leaves the output alone and sets the last value to "".
    bool ParseInt(const char* text, int* out);
    // A number with optional sign, decimals and exponent, read with "." as the decimal
    // separator. On success the last value is the number with eight decimals. Failure as
    // for ParseInt.
    bool ParseDouble(const char* text, double* out);
    // A truth word, any case: TRUE, YES, ON or a non-zero digit give true; FALSE, NO, OFF,
    // 0 and the other words the pattern lets through give false. The last value is "true"
    // or "false". A blank or malformed text answers false with the last value "false".
    bool ParseBool(const char* text, bool* out);
    // The text without its leading blanks (trailing ones stay) up to the end of its first
    // line. A blank text answers false with the last value "".
    bool ParseString(const char* text, vekString* out);
    // The normalised text of the last parsed value.
    const vekString& GetLastValue() const { return m_lastValue; }
    // The pattern at the index (PatternIndex); null for any other index.
    vekPattern* GetParserPattern(int index) const;

private:
    vekPatternCO m_patterns;
    vekString m_lastValue;

    // Register 1 of the pattern's match of a non-blank text; false for a blank text or
    // no match.
    bool MatchValue(int index, const char* text, vekString& value);
};
