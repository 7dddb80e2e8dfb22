/*
 * Keeps whole error lists by value, with Expand adding room for 32 more when Add needs it. An
 * empty list is stored like any other, so each Add yields an index.
 */
#include "vekErrorCOCO.h"

#include "vekErrorCO.h"
#include "vekStorageUtils.h"

#include <algorithm>

static constexpr int ERROR_COCO_GROWTH = 32;

vekErrorCOCO::vekErrorCOCO() = default;

vekErrorCOCO::~vekErrorCOCO()
{
    delete[] m_items;
}

void vekErrorCOCO::Expand()
{
    const int newSize = m_capacity + ERROR_COCO_GROWTH;
    MoveToNewStorage(m_items, std::min(m_count, m_capacity), newSize);
    m_capacity = newSize;
    m_maxSize = newSize;
}

void vekErrorCOCO::Shrink(int n)
{
    DropItemsFrom(m_items, m_count, m_capacity, n);
}

int vekErrorCOCO::Add(const vekErrorCO& errors)
{
    StoreCopyAt(m_items, m_count, m_capacity, errors, [this] { Expand(); });
    // The count before the increment is the new list's index, 0 for the first.
    return m_count++;
}

vekErrorCO& vekErrorCOCO::GetAt(int index)
{
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekErrorCO>();
}

const vekErrorCO& vekErrorCOCO::GetAt(int index) const
{
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekErrorCO>();
}
