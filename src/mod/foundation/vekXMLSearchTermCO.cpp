/*
 * Keeps copies of search terms in one owned array. Add has the array enlarged through Expand when
 * it is full, and the count goes up only after the copy is stored. Reset is a Shrink to zero.
 */
#include "vekXMLSearchTermCO.h"

#include "vekStorageUtils.h"

#include <algorithm>

vekXMLSearchTermCO::vekXMLSearchTermCO() = default;

vekXMLSearchTermCO::~vekXMLSearchTermCO()
{
    delete[] m_items;
}

void vekXMLSearchTermCO::Expand()
{
    // Capacities run 32, 128, 512 and so on.
    const int capacity = m_maxSize == 0 ? 32 : m_maxSize * 4;
    MoveToNewStorage(m_items, m_count, capacity);
    m_maxSize = capacity;
}

void vekXMLSearchTermCO::Shrink(int n)
{
    DropItemsFrom(m_items, m_count, m_maxSize, std::max(n, 0));
}

void vekXMLSearchTermCO::Reset()
{
    Shrink(0);
}

void vekXMLSearchTermCO::Add(const vekXMLSearchTerm& term)
{
    StoreCopyAt(m_items, m_count, m_maxSize, term, [this] { Expand(); });
    ++m_count;
}

vekXMLSearchTerm& vekXMLSearchTermCO::GetAt(int index)
{
    // The bound is the capacity, not the count: with 2 terms in a storage of 32, index 5 still
    // gives a slot of the array.
    if (index >= 0 && index < m_maxSize)
        return m_items[index];
    return ClearedScratchItem<vekXMLSearchTerm>();
}
