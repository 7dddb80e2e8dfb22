/*
 * Keeps string arrays in one heap block that grows by moving to a larger one, so a pointer from
 * GetAt holds only until the next growth or Reset.
 */
#include "vekStringArrayCO.h"

#include "vekStorageUtils.h"
#include "vekStringArray.h"

static constexpr int STRING_ARRAY_CO_FIRST_CAPACITY = 32;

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
    // Capacities run 32, 64, 128 and so on; doubling alone would stay at 0 from the empty state.
    const int capacity = m_capacity < STRING_ARRAY_CO_FIRST_CAPACITY ? STRING_ARRAY_CO_FIRST_CAPACITY : m_capacity * 2;
    MoveToNewStorage(m_items, m_count, capacity);
    m_capacity = capacity;
}

bool vekStringArrayCO::Add(const vekStringArray& array)
{
    StoreCopyAt(m_items, m_count, m_capacity, array, [this] { Expand(); });
    ++m_count;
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
