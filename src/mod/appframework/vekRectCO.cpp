/*
 * Keeps rectangles packed at the front of one owned array, so addresses from GetAt hold only until
 * the next growth or removal.
 */
#include "vekRectCO.h"

vekRectCO::vekRectCO() = default;

vekRectCO::~vekRectCO() = default;

bool vekRectCO::Add(const platform::Rect& rect)
{
    if (IsFull())
        Expand();
    m_items[m_count] = rect;
    ++m_count;
    return true;
}

int vekRectCO::IndexOf(const platform::Rect* element) const
{
    for (int i = 0; i < m_count; ++i) {
        if (&m_items[i] == element)
            return i;
    }
    return -1;
}

void vekRectCO::Remove(const platform::Rect* element)
{
    const int index = IndexOf(element);
    if (index < 0)
        return;
    // Order is kept: taking index 1 out of 4 copies 2 to 1 and 3 to 2, and the storage keeps its
    // size.
    for (int i = index; i + 1 < m_count; ++i)
        m_items[i] = m_items[i + 1];
    --m_count;
}

void vekRectCO::Expand()
{
    const int size = m_maxSize + GROW_BY;
    std::unique_ptr<platform::Rect[]> grown(new platform::Rect[static_cast<size_t>(size)]);
    for (int i = 0; i < m_count; ++i)
        grown[i] = m_items[i];
    m_items = std::move(grown);
    m_maxSize = size;
}
