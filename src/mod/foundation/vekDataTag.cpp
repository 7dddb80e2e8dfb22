/*
 * Keeps the tag as text and converts on demand, so the number -1 and an unset tag are the same.
 */
#include "vekDataTag.h"

vekDataTag::vekDataTag()
    : m_tag("-1")
{
}

vekDataTag::vekDataTag(const char* tag)
    : m_tag(tag)
{
}

vekDataTag::vekDataTag(int number)
    : m_tag(number)
{
}

vekDataTag& vekDataTag::operator=(int number)
{
    SetTagNumber(number);
    return *this;
}

void vekDataTag::SetTagNumber(int number)
{
    m_tag = vekString(number);
}

int vekDataTag::GetTagNumber() const
{
    int number = -1;
    return m_tag.GetAsInteger(number) ? number : -1;
}

bool vekDataTag::IsValid() const
{
    // A text such as "abc" passes here although GetTagNumber answers -1 for it.
    return !m_tag.IsEmpty() && m_tag != "-1";
}
