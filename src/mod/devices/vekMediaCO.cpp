/*
 * Keeps media items by value in a vector whose size follows GetMaxSize(), while m_count tells how
 * many slots at the front are in use.
 */
#include "vekMediaCO.h"

namespace
{
constexpr int GROWTH = 32;

const vekMedia& MediaCOOutside()
{
    // Built at the first request outside the items; that construction also resets the playback
    // volume where there is a sound card.
    static const vekMedia outside;
    return outside;
}
} // namespace

vekMediaCO::vekMediaCO() = default;

vekMediaCO::~vekMediaCO() = default;

void vekMediaCO::Grow()
{
    SetMaxSize(GetMaxSize() + GROWTH);
    m_items.resize(static_cast<size_t>(GetMaxSize()));
}

bool vekMediaCO::Add(const vekMedia& item)
{
    if (m_items.empty() || m_count == GetMaxSize())
        Grow();
    m_items[static_cast<size_t>(m_count)] = item;
    ++m_count;
    return true;
}

const vekMedia& vekMediaCO::GetAt(int index) const
{
    return HasItem(index) ? m_items[static_cast<size_t>(index)] : MediaCOOutside();
}

void vekMediaCO::SetAt(int index, const vekMedia& item)
{
    if (HasItem(index))
        m_items[static_cast<size_t>(index)] = item;
}

void vekMediaCO::RemoveAt(int index)
{
    if (!HasItem(index))
        return;
    // Removing index 1 of 4 copies items 2 and 3 down; the last slot keeps its old copy, hidden by
    // the smaller count.
    for (int i = index; i + 1 < m_count; ++i)
        m_items[static_cast<size_t>(i)] = m_items[static_cast<size_t>(i + 1)];
    --m_count;
}

int vekMediaCO::IndexOf(const vekMedia& item) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[static_cast<size_t>(i)].GetPath() == item.GetPath())
            return i;
    return -1;
}
