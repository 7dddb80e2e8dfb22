/*
 * Keeps up to 16 section headers in a fixed array and turns a list row into its section, tree node
 * and row within that section. Lookup builds on FindSection, and entries past the count are never
 * read.
 */
#include "vekListSpecialIconCO.h"

#include <cstddef>

#include "vekErrorMGR.h"

vekListSpecialIconCO::vekListSpecialIconCO()
    : vekContainer(MAX_SECTIONS)
{
}

vekListSpecialIconCO::~vekListSpecialIconCO() = default;

bool vekListSpecialIconCO::Add(const vekListSpecialIcon& entry)
{
    if (GetCount() >= MAX_SECTIONS) {
        vekErrorMGR::Add("A list holds at most 16 special rows; the section was not added");
        return false;
    }
    m_entries[static_cast<std::size_t>(GetCount())] = entry;
    ++m_count;
    return true;
}

const vekListSpecialIcon* vekListSpecialIconCO::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

int vekListSpecialIconCO::FindSection(int row) const
{
    // The loop runs to the end, so index order decides, not the largest first row; sections should
    // be added from top to bottom.
    int found = -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_entries[static_cast<std::size_t>(i)].firstRow <= row)
            found = i;
    }
    return found;
}

int vekListSpecialIconCO::Lookup(int row, vekTree*& node, vekListSpecialIcon* copy) const
{
    if (row < 0)
        return -1;
    const int section = FindSection(row);
    if (section < 0)
        return -1;
    const vekListSpecialIcon& entry = m_entries[static_cast<std::size_t>(section)];
    node = entry.node;
    if (copy != nullptr)
        *copy = entry;
    // With a header at row 5, row 5 gives -1 and row 7 gives 1. The header row still sets node,
    // while the early returns leave node and copy untouched.
    return row - entry.firstRow - 1;
}

void vekListSpecialIconCO::ForgetNode(const vekTree* node)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_entries[static_cast<std::size_t>(i)].node == node)
            m_entries[static_cast<std::size_t>(i)].node = nullptr;
    }
}
