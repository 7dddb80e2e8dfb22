/*
 * Stores error records by value in one array, growing it on demand and answering a scratch record
 * for a bad index.
 */
#include "vekErrorInfoCO.h"

#include "vekErrorInfo.h"
#include "vekPorting.h"
#include "vekStorageUtils.h"
#include "vekString.h"

#include <algorithm>

static constexpr int GROWTH = 4;

vekErrorInfoCO::vekErrorInfoCO() = default;

vekErrorInfoCO::~vekErrorInfoCO()
{
    delete[] m_items;
}

void vekErrorInfoCO::Expand()
{
    // Growing by a fixed step would copy a long list over and over.
    const int newSize = m_capacity + (m_capacity > GROWTH ? m_capacity : GROWTH);
    MoveToNewStorage(m_items, std::min(m_count, m_capacity), newSize);
    m_capacity = newSize;
    m_maxSize = newSize;
}

void vekErrorInfoCO::Shrink(int n)
{
    DropItemsFrom(m_items, m_count, m_capacity, n);
}

void vekErrorInfoCO::Reset()
{
    Shrink(0);
}

void vekErrorInfoCO::Add(const vekErrorInfo& info)
{
    // The count is raised only afterwards, because m_count is the index at which the copy is
    // stored.
    StoreCopyAt(m_items, m_count, m_capacity, info, [this] { Expand(); });
    ++m_count;
}

vekErrorInfo& vekErrorInfoCO::GetAt(int index)
{
    // Changes made to the scratch record do not reach the list, so check the index before writing.
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekErrorInfo>();
}

const vekErrorInfo& vekErrorInfoCO::GetAt(int index) const
{
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekErrorInfo>();
}

vekString vekErrorInfoCO::GetMessages() const
{
    vekString messages;
    for (int i = 0; i < m_count && i < m_capacity; ++i)
        messages += m_items[i].GetMessage();
    NormaliseLineEnds(messages);
    return messages;
}
