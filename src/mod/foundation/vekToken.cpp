/*
 * Implements a token as a text with parser data attached. Copying takes every field, whereas Set
 * replaces only text and category, so a reused token keeps its arguments, keys and active flag.
 * Reading an argument never grows the list; writing one may.
 */
#include "vekToken.h"

vekToken::vekToken(const char* text, int category)
    : vekString(text)
    , m_category(category)
    , m_argData(1)
{
    // Makes GetArgCount 1 for a new token, with argument 0 readable as 0.
    m_argData.Add(0.0);
}

vekToken::vekToken(const vekToken& other)
    : vekString(other)
    , m_category(other.m_category)
    , m_argData(other.m_argData)
    , m_argText(other.m_argText)
    , m_active(other.m_active)
    , m_keys(other.m_keys)
{
}

vekToken& vekToken::operator=(const vekToken& other)
{
    CopyFrom(other);
    return *this;
}

vekToken::~vekToken() = default;

void vekToken::CopyFrom(const vekToken& other)
{
    if (&other == this)
        return;
    vekString::operator=(other);
    m_argData = other.m_argData;
    m_argText = other.m_argText;
    m_category = other.m_category;
    m_keys = other.m_keys;
    m_active = other.m_active;
}

void vekToken::Set(const char* text, int category)
{
    vekString::operator=(text);
    m_category = category;
}

double vekToken::GetArg(int i) const
{
    return i >= 0 && i < m_argData.GetCount() ? m_argData.Get(i) : 0.0;
}

void vekToken::SetArg(double value, int i)
{
    if (i < 0)
        return;
    // With one argument and i = 3, three zeros are appended, then the last is overwritten.
    while (m_argData.GetCount() <= i)
        m_argData.Add(0.0);
    *m_argData.GetAt(i) = value;
}
