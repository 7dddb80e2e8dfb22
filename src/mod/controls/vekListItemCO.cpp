/*
 * Stores item entries in the order they are added and finds them by linear search on row and
 * column. Each change to the vector also refreshes the base's count, which the index checks rely
 * on. Pointers from GetAt last only until entries are added or removed.
 */
#include "vekListItemCO.h"

#include <cstddef>

vekListItemCO::~vekListItemCO() = default;

void vekListItemCO::Expand()
{
    m_maxSize += 32;
    m_items.reserve(static_cast<std::size_t>(m_maxSize));
}

void vekListItemCO::Reset()
{
    m_items.clear();
    m_count = 0;
}

int vekListItemCO::AddItem(const vekListItemInfo& item)
{
    if (static_cast<int>(m_items.size()) >= m_maxSize)
        Expand();
    m_items.push_back(item);
    m_count = static_cast<int32_t>(m_items.size());
    return m_count - 1;
}

vekListItemInfo* vekListItemCO::GetAt(int index)
{
    return index >= 0 && index < GetCount() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

const vekListItemInfo* vekListItemCO::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_items[static_cast<std::size_t>(index)] : nullptr;
}

int vekListItemCO::IndexOfRow(int row) const
{
    // Rows need not be sorted; with several entries for one row, the lowest position wins.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].GetIndex() == row)
            return static_cast<int>(i);
    }
    return -1;
}

void vekListItemCO::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    m_items.erase(m_items.begin() + index);
    m_count = static_cast<int32_t>(m_items.size());
}

bool vekListItemCO::Find(int row, int subItem, vekListItemInfo& out) const
{
    const int first = IndexOfRow(row);
    if (first < 0)
        return false;
    // With entries (3,0), (4,1), (3,1), a search for row 3, column 1 starts at position 0, passes
    // over row 4 and copies position 2. On false, out is left unchanged.
    for (std::size_t i = static_cast<std::size_t>(first); i < m_items.size(); ++i) {
        // Only the row's own entries: another row's cell never answers for this one.
        if (m_items[i].GetIndex() == row && m_items[i].GetSubItem() == subItem) {
            out = m_items[i];
            return true;
        }
    }
    return false;
}
