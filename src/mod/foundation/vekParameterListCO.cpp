/*
 * Keeps an array of ready-made parameter lists that GetAt enlarges on demand. Growth moves the
 * lists to new storage, so pointers from an earlier GetAt must not be kept across it.
 */
#include "vekParameterListCO.h"

#include "vekStorageUtils.h"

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
    // Index 40 gives (40 / 32 + 1) * 32 = 64 slots.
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
    MoveToNewStorage(m_items, m_capacity, n);
    for (int i = m_capacity; i < n; ++i)
        m_items[i].SetCallback(m_callback, m_userData);
    m_capacity = n;
    m_maxSize = n;
    m_count = n;
}
