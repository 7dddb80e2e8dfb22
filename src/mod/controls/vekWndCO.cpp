/*
 * Keeps windows with their flags in a vector. m_count and m_maxSize mirror its size and capacity,
 * so code that changes the vector must update them too.
 */
#include "vekWndCO.h"

#include <cstddef>

vekWndCO::~vekWndCO() = default;

void vekWndCO::Expand()
{
    m_items.reserve(m_items.size() + 8);
    // The vector may reserve more than asked, so the real capacity is stored.
    m_maxSize = static_cast<int32_t>(m_items.capacity());
}

void vekWndCO::Reset()
{
    // Swapping with an empty vector releases the memory, which clear would keep.
    std::vector<vekWndItem>().swap(m_items);
    m_count = 0;
    m_maxSize = 0;
}

bool vekWndCO::Add(platform::Window* window, int flags)
{
    if (m_items.size() == m_items.capacity())
        Expand();
    m_items.push_back(vekWndItem{window, flags});
    m_count = static_cast<int32_t>(m_items.size());
    return true;
}

int vekWndCO::IndexOf(const platform::Window* window) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].window == window)
            return static_cast<int>(i);
    }
    return -1;
}

void vekWndCO::Remove(const platform::Window* window)
{
    // An unknown window gives -1, which RemoveAt ignores; of duplicates, the first goes.
    RemoveAt(IndexOf(window));
}

void vekWndCO::RemoveAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    // Later entries move down one index.
    m_items.erase(m_items.begin() + index);
    m_count = static_cast<int32_t>(m_items.size());
}

vekWndItem vekWndCO::GetItem(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return vekWndItem{};
    return m_items[static_cast<std::size_t>(index)];
}

platform::Window* vekWndCO::GetWindow(int index) const
{
    return GetItem(index).window;
}
