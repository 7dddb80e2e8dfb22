#include "vekStringTokenIT.h"

vekStringTokenIT::vekStringTokenIT(const char* text, const char* delimiters, int flags)
    : m_text(flags & TEXT_OUTLIVES ? vekString::Literal(text) : vekString(text))
    , m_delimiters(delimiters)
    , m_flags(flags)
{
    // The set is looked up once per character of the text, so it is a table.
    for (const char* d = m_delimiters.GetString(); *d != 0; ++d)
        m_isDelimiter[static_cast<unsigned char>(*d)] = true;
    if (m_flags & IGNORE_LINE_ENDS)
        m_isDelimiter[static_cast<unsigned char>('\r')] = m_isDelimiter[static_cast<unsigned char>('\n')] = false;
    // The text's terminating zero (a text made from characters holds no other) ends every
    // search, so the search needs no bound.
    m_isDelimiter[0] = true;
}

vekStringTokenIT::~vekStringTokenIT() = default;

// Asked once per character of the text: defined before its one user, so it is inlined there.
inline bool vekStringTokenIT::IsDelimiter(char c) const
{
    return m_isDelimiter[static_cast<unsigned char>(c)];
}

// Once per token: defined inline, so that Next holds it.
inline void vekStringTokenIT::SetToken(const char* start, int length)
{
    m_tokenStart = start;
    m_tokenLength = length;
    m_tokenMade = false;
}

bool vekStringTokenIT::Next()
{
    const int length = m_text.Length();
    if (m_position > length)
        return false;

    const char* text = m_text.GetString();
    int start = m_position;
    for (;;)
    {
        const char* p = text + m_position;
        while (!IsDelimiter(*p))
            ++p;
        const int i = static_cast<int>(p - text);
        if (i >= length)
            break;
        m_position = i + 1;
        if (i > start)
        {
            SetToken(text + start, i - start);
            return true;
        }
        if (m_flags & EMPTY_AS_SPACE)
        {
            SetToken(" ", 1);
            return true;
        }
        start = m_position;
    }
    m_position = length + 1;
    if (start >= length)
    {
        SetToken("", 0);
        return false;
    }
    SetToken(text + start, length - start);
    return true;
}
