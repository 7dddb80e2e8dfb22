#include "vekParameterListCO.h"

#include <cstddef>

namespace
{
constexpr int GROWTH = 32;
} // namespace

vekParameterListCO::vekParameterListCO(vekParameterListCallback callback, void* userData)
    : m_callback(callback)
    , m_userData(userData)
{
}

vekParameterListCO::~vekParameterListCO()
{
    delete[] m_items;
}

vekParameterList* vekParameterListCO::GetAt(int index)
{
    if (index < 0)
        return nullptr;
    if (index >= m_capacity)
        Grow((index / GROWTH + 1) * GROWTH);
    return &m_items[index];
}

void vekParameterListCO::Expand()
{
    Grow(m_capacity + GROWTH);
}

void vekParameterListCO::Grow(int n)
{
    auto* items = new vekParameterList[static_cast<std::size_t>(n)];
    const int kept = m_capacity;
    for (int i = 0; i < kept; ++i)
        items[i].Assign(m_items[i]);
    for (int i = kept; i < n; ++i)
        items[i].SetCallback(m_callback, m_userData);
    delete[] m_items;
    m_items = items;
    m_capacity = n;
    m_maxSize = n;
    m_count = n;
}
