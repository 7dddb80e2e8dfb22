/*
 * Keeps type-to-node entries in a vector searched front to back, so where masks overlap the
 * earliest entry wins. Set and FindNode both rely on FindEntry, and m_count is copied from the
 * vector's size after a change. Entry pointers handed out can dangle after Append or Remove.
 */
#include "vekTreeByTypeCO.h"

vekTreeByTypeCO::vekTreeByTypeCO() = default;

vekTreeByTypeCO::~vekTreeByTypeCO() = default;

void vekTreeByTypeCO::Append(const vekMask& mask, vekTree* node)
{
    if (m_count >= m_maxSize)
        Expand();
    m_entries.emplace_back(mask, node);
    m_count = static_cast<int32_t>(m_entries.size());
}

void vekTreeByTypeCO::Set(const vekMask& mask, vekTree* node)
{
    // The entry keeps its own mask: setting A on an entry for A and B also changes B's node.
    if (vekTreeByType* entry = FindEntry(mask))
        entry->SetNode(node);
    else
        Append(mask, node);
}

void vekTreeByTypeCO::Remove(const vekTree* node)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->GetNode() == node)
        {
            // Erasing invalidates the iterator, so the loop must stop here.
            m_entries.erase(it);
            break;
        }
    m_count = static_cast<int32_t>(m_entries.size());
    if (m_count == 0)
    {
        std::vector<vekTreeByType>().swap(m_entries);
        m_maxSize = 0;
    }
}

vekTreeByType* vekTreeByTypeCO::FindEntry(const vekMask& mask)
{
    for (vekTreeByType& entry : m_entries)
        if (entry.GetMask().HasAll(mask))
            return &entry;
    return nullptr;
}

vekTree* vekTreeByTypeCO::FindNode(const vekMask& mask)
{
    vekTreeByType* entry = FindEntry(mask);
    return entry != nullptr ? entry->GetNode() : nullptr;
}

vekTreeByType* vekTreeByTypeCO::GetEntry(int index)
{
    return index >= 0 && index < m_count ? &m_entries[index] : nullptr;
}

void vekTreeByTypeCO::Expand()
{
    m_maxSize += 10;
    m_entries.reserve(m_maxSize);
}
