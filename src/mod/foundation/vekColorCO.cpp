/*
 * Stores colours by value in one array; growth moves them to a new one, so a reference from GetAt
 * lasts only until the next Expand.
 */
#include "vekColorCO.h"
#include "vekStorageUtils.h"

#include <cstddef>

vekColorCO::vekColorCO() = default;

vekColorCO::vekColorCO(const vekColorCO& other)
    : vekContainer(other.GetCount())
{
    if (m_maxSize <= 0)
    {
        m_maxSize = 0;
        return;
    }
    m_items = new vekColor[static_cast<std::size_t>(m_maxSize)];
    // The array already has room for every colour, so Add does not grow it here and only raises
    // the count.
    for (int i = 0; i < other.GetCount(); ++i)
        Add(other.GetAt(i));
}

vekColorCO::~vekColorCO()
{
    delete[] m_items;
}

void vekColorCO::Expand()
{
    const int size = m_maxSize + 32;
    // The count can exceed the array size, so the smaller of the two limits what is read from the
    // old array.
    MoveToNewStorage(m_items, m_items ? std::min(m_count, m_maxSize) : 0, size);
    m_maxSize = size;
}

bool vekColorCO::Add(const vekColor& color)
{
    if (!m_items)
        Expand();
    // A count raised past the array by the container's Shrink still finds room.
    while (m_count >= m_maxSize)
        Expand();
    m_items[m_count++] = color;
    return true;
}
