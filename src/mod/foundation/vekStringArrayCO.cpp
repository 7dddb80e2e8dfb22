#include "vekStringArrayCO.h"

#include "vekStringArray.h"

#include <algorithm>

static constexpr int FIRST_CAPACITY = 32;

vekStringArrayCO::vekStringArrayCO() = default;

vekStringArrayCO::~vekStringArrayCO()
{
    delete[] m_items;
}

void vekStringArrayCO::Reset()
{
    delete[] m_items;
    m_items = nullptr;
    m_count = 0;
    m_capacity = 0;
}

void vekStringArrayCO::Expand()
{
    const int capacity = m_capacity < FIRST_CAPACITY ? FIRST_CAPACITY : m_capacity * 2;
    auto* items = new vekStringArray[static_cast<size_t>(capacity)];
    std::move(m_items, m_items + m_count, items);
    delete[] m_items;
    m_items = items;
    m_capacity = capacity;
}

bool vekStringArrayCO::Add(const vekStringArray& array)
{
    if (m_count >= m_capacity)
    {
        vekStringArray kept(array); // the array may be one of ours
        Expand();
        m_items[m_count++] = std::move(kept);
        return true;
    }
    m_items[m_count++].CopyFrom(array);
    return true;
}

vekStringArray* vekStringArrayCO::GetAt(int index)
{
    return index >= 0 && index < m_count ? &m_items[index] : nullptr;
}

const vekStringArray* vekStringArrayCO::GetAt(int index) const
{
    return index >= 0 && index < m_count ? &m_items[index] : nullptr;
}
