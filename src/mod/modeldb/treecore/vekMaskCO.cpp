/*
 * Appends mask copies to a vector and hands them out by checked index.
 */
#include "vekMaskCO.h"

vekMaskCO::vekMaskCO() = default;

vekMaskCO::~vekMaskCO() = default;

bool vekMaskCO::Add(const vekMask& mask)
{
    if (m_count >= m_maxSize)
        Expand();
    m_masks.push_back(mask);
    m_count = static_cast<int32_t>(m_masks.size());
    return true;
}

// The pointer becomes invalid once an Add makes the vector reallocate.
const vekMask* vekMaskCO::GetAt(int index) const
{
    return index >= 0 && index < m_count ? &m_masks[index] : nullptr;
}

void vekMaskCO::Expand()
{
    m_maxSize += 32;
    m_masks.reserve(m_maxSize);
}
