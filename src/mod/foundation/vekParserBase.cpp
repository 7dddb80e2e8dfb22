/*
 * Checks text against a fixed set of patterns and converts the part captured by the first group.
 * Each Parse method goes through MatchValue, writes to its output only on success and leaves the
 * normalised text, or a fallback, in m_lastValue either way. The output pointer may be null when
 * only the check or m_lastValue is wanted.
 */
#include "vekParserBase.h"

#include "vekNLSNeutralNumbers.h"
#include "vekPattern.h"

namespace
{
// In the order of vekParserBase::PatternIndex.
const char* const PATTERNS[] = {
    "^ *\\([-+0-9][0-9]*\\) *$",
    "^ *\\( *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *\\) *$",
    "^ *\\(.*\\) *$",
    "^ *\\([TF10OYN][RAOEULSNF]*\\) *$",
};

constexpr int DOUBLE_DECIMALS = 8;

// Empty, or only spaces, tabs, carriage returns and line feeds.
bool IsBlank(const char* text)
{
    if (!text)
        return true;
    for (; *text; ++text)
    {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    }
    return true;
}
} // namespace

vekParserBase::vekParserBase()
    : m_patterns(vekPatternCO::OWNS_PATTERNS)
{
    // The position in the collection is the pattern's index, so a new pattern must be added to the
    // table and to PatternIndex at the same place. The collection owns the patterns made here.
    for (const char* pattern : PATTERNS)
        m_patterns.Add(new vekPattern(pattern));
}

vekParserBase::~vekParserBase() = default;

vekPattern* vekParserBase::GetParserPattern(int index) const
{
    return m_patterns.GetAt(index);
}

bool vekParserBase::MatchValue(int index, const char* text, vekString& value)
{
    vekPattern* pattern = m_patterns.GetAt(index);
    // The blank test is needed because every part of the double pattern is optional, so it would
    // accept an empty text. It also keeps a null text from reaching Match.
    if (IsBlank(text) || !pattern || !pattern->Match(text))
        return false;
    value = pattern->GetRegister(1);
    return true;
}

bool vekParserBase::ParseInt(const char* text, int* out)
{
    vekString value;
    int number = 0;
    // The pattern lets a lone sign through, so the conversion has to succeed as well.
    if (!MatchValue(INTEGER_PATTERN, text, value) || !value.GetAsInteger(number))
    {
        m_lastValue = "";
        return false;
    }
    m_lastValue = vekString(number);
    if (out)
        *out = number;
    return true;
}

bool vekParserBase::ParseDouble(const char* text, double* out)
{
    // Declared first so that it is alive both for GetAsDouble and for the formatting of
    // m_lastValue.
    vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
    vekString value;
    double number = 0.0;
    if (!MatchValue(DOUBLE_PATTERN, text, value) || !value.GetAsDouble(number))
    {
        m_lastValue = "";
        return false;
    }
    // Only this text is limited to 8 decimals; the caller receives the number as converted.
    m_lastValue = vekString(number, DOUBLE_DECIMALS);
    if (out)
        *out = number;
    return true;
}

bool vekParserBase::ParseBool(const char* text, bool* out)
{
    vekString upper(text);
    // The pattern lists capital letters only, so "true" has to become "TRUE" before the match.
    upper.Capitalise();
    vekString value;
    if (!MatchValue(BOOL_PATTERN, upper, value))
    {
        // A failed parse leaves "false" here, not the empty text of the other methods, so only the
        // result tells failure from a parsed false.
        m_lastValue = "false";
        return false;
    }
    bool truth = false;
    value.GetAsBool(truth);
    m_lastValue = vekString(truth);
    if (out)
        *out = truth;
    return true;
}

bool vekParserBase::ParseString(const char* text, vekString* out)
{
    vekString value;
    if (!MatchValue(TEXT_PATTERN, text, value))
    {
        m_lastValue = "";
        return false;
    }
    m_lastValue = value;
    if (out)
        *out = value;
    return true;
}
