/*
 * Copies an address list: assignment takes the base array's strings, then the three settings, and
 * self-assignment changes nothing.
 */
#include "vekBrowseList.h"

vekBrowseList::vekBrowseList() = default;

vekBrowseList::vekBrowseList(const vekBrowseList& other) = default;

vekBrowseList& vekBrowseList::operator=(const vekBrowseList& other)
{
    if (this == &other)
        return *this;
    vekStringArray::operator=(other);
    m_timeDelay = other.m_timeDelay;
    m_loop = other.m_loop;
    m_browseMode = other.m_browseMode;
    return *this;
}

vekBrowseList::~vekBrowseList() = default;
