/*
 * Combines the list position kept by the base iterator with an address index inside that list.
 * Next and Prev use up the current list's addresses, then put the index back to -1 and let
 * MoveToFilledList step the base until a list with addresses turns up.
 */
#include "vekBrowseListIT.h"

#include "vekBrowseList.h"
#include "vekBrowseListCO.h"

vekBrowseListIT::vekBrowseListIT(vekBrowseListCO& lists, int mode)
    : vekIterator(&lists, mode), m_lists(lists)
{
    // Must be set before Reset, which places the base on this list.
    if (m_mode == LAST_LIST)
        m_boundList = lists.GetCount() - 1;
    Reset();
}

vekBrowseListIT::~vekBrowseListIT() = default;

int vekBrowseListIT::Reset()
{
    const int count = vekIterator::Reset();
    m_addressIndex = -1;
    if (m_mode == LAST_LIST)
        SetPosition(m_boundList);
    return count;
}

vekBrowseList* vekBrowseListIT::GetList() const
{
    return m_lists.GetAt(GetPosition());
}

int vekBrowseListIT::LastAddress() const
{
    const vekBrowseList* list = GetList();
    return list != nullptr ? list->GetCount() - 1 : -1;
}

vekString vekBrowseListIT::GetURL() const
{
    const vekBrowseList* list = GetList();
    if (list == nullptr || m_addressIndex < 0 || m_addressIndex >= list->GetCount())
        return vekString();
    return list->GetString(m_addressIndex);
}

bool vekBrowseListIT::MoveToFilledList(bool forwards)
{
    for (;;) {
        if (!(forwards ? vekIterator::Next() : vekIterator::Prev()))
            return false;
        if (LastAddress() >= 0)
            return true;
    }
}

bool vekBrowseListIT::Next()
{
    m_reverse = false;
    if (m_forwardIndex >= m_lists.GetCount())
        return false;
    // Lists of 2, 0 and 1 addresses give (list 0, address 0), (0, 1), (2, 0), then false.
    if (m_forwardIndex < 0 || m_addressIndex >= LastAddress()) {
        m_addressIndex = -1;
        if (m_mode == LAST_LIST || !MoveToFilledList(true))
            return false;
    }
    ++m_addressIndex;
    return true;
}

bool vekBrowseListIT::Prev()
{
    if (m_backwardIndex < 0)
        return false;
    m_reverse = true;
    // Only the lists run backwards: 2 and 1 addresses give (1, 0), (0, 0), (0, 1).
    if (m_backwardIndex >= m_lists.GetCount() || m_addressIndex >= LastAddress()) {
        m_addressIndex = -1;
        if (m_mode == LAST_LIST || !MoveToFilledList(false))
            return false;
    }
    ++m_addressIndex;
    return true;
}

bool vekBrowseListIT::IsLast() const
{
    if (m_mode != LAST_LIST && !IsValid())
        return false;
    const int last = LastAddress();
    // Without the check on last, an empty list would match the index -1 of an iterator that is on
    // no address.
    return last >= 0 && m_addressIndex == last;
}
