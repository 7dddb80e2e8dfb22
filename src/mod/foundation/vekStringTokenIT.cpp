#include "vekStringTokenIT.h"

#include <cstring>

vekStringTokenIT::vekStringTokenIT(const char* text, const char* delimiters, int flags)
    : m_text(text)
    , m_delimiters(delimiters)
    , m_flags(flags)
{
}

vekStringTokenIT::~vekStringTokenIT() = default;

bool vekStringTokenIT::Next()
{
    const int length = m_text.Length();
    if (m_position > length)
        return false;

    const char* text = m_text.GetString();
    int start = m_position;
    for (int i = m_position; i < length; ++i)
    {
        if (!IsDelimiter(text[i]))
            continue;
        m_position = i + 1;
        if (i > start)
        {
            m_token.Assign(text + start, i - start);
            return true;
        }
        if (m_flags & EMPTY_AS_SPACE)
        {
            m_token = " ";
            return true;
        }
        start = m_position;
    }
    m_position = length + 1;
    if (start >= length)
    {
        m_token.Reset();
        return false;
    }
    m_token.Assign(text + start, length - start);
    return true;
}

bool vekStringTokenIT::IsDelimiter(char c) const
{
    if ((m_flags & IGNORE_LINE_ENDS) && (c == '\r' || c == '\n'))
        return false;
    return std::memchr(m_delimiters.GetString(), c, static_cast<size_t>(m_delimiters.Length())) != nullptr;
}
