/*
 * Keeps the tag and error of a request record. Copy construction and assignment both go through
 * Assign, so a field added to the class must be copied there.
 */
#include "vekBaseInfo.h"

vekBaseInfo::vekBaseInfo() : m_tag("BADTAG")
{
}

vekBaseInfo::vekBaseInfo(const vekBaseInfo& other)
{
    Assign(other);
}

vekBaseInfo& vekBaseInfo::operator=(const vekBaseInfo& other)
{
    Assign(other);
    return *this;
}

vekBaseInfo::~vekBaseInfo() = default;

void vekBaseInfo::Assign(const vekBaseInfo& other)
{
    if (&other == this)
        return;
    m_error = other.m_error;
    m_tag = other.m_tag;
}

bool vekBaseInfo::operator==(const vekBaseInfo& other) const
{
    return m_tag == other.m_tag && m_error.IsEqual(other.m_error);
}
