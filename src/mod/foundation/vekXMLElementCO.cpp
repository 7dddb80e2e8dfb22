/*
 * Binds nodes to wrapper slots one after another; Add calls Expand first when no free slot is
 * left.
 */
#include "vekXMLElementCO.h"

#include "vekStorageUtils.h"
#include "vekXMLDoc.h"

#include <algorithm>

vekXMLElementCO::vekXMLElementCO(vekXMLDoc& document)
    : m_document(document)
{
}

vekXMLElementCO::~vekXMLElementCO()
{
    delete[] m_items;
}

void vekXMLElementCO::Expand()
{
    const int capacity = m_maxSize == 0 ? 32 : m_maxSize * 4;
    MoveToNewStorage(m_items, m_count, capacity);
    m_maxSize = capacity;
}

void vekXMLElementCO::Shrink(int n)
{
    DropItemsFrom(m_items, m_count, m_maxSize, std::max(n, 0));
}

void vekXMLElementCO::Reset()
{
    Shrink(0);
}

void vekXMLElementCO::Add(_xmlNode* node)
{
    if (m_count >= m_maxSize)
        Expand();
    m_items[m_count].Bind(node);
    ++m_count;
}

vekXMLElement& vekXMLElementCO::GetAt(int index)
{
    // Checked against the capacity, not the count, so a slot past the last added wrapper is handed
    // out as well.
    if (index >= 0 && index < m_maxSize)
        return m_items[index];
    return ClearedScratchItem<vekXMLElement>();
}
