/*
 * Keeps callback records in one array owned by this class, while the count and capacity come from
 * the container base. Add appends and has Expand enlarge the array when needed; RemoveAt closes
 * the gap, so the used slots are always 0 to m_count - 1.
 */
#include "vekCallbackInfoCO.h"

#include "vekCallbackInfo.h"
#include "vekStorageUtils.h"

#include <algorithm>

static constexpr int GROWTH = 32;

vekCallbackInfoCO::vekCallbackInfoCO() = default;

vekCallbackInfoCO::vekCallbackInfoCO(const vekCallbackInfoCO& other)
    : vekContainer()
{
    Assign(other);
}

vekCallbackInfoCO& vekCallbackInfoCO::operator=(const vekCallbackInfoCO& other)
{
    Assign(other);
    return *this;
}

vekCallbackInfoCO::~vekCallbackInfoCO()
{
    delete[] m_items;
}

void vekCallbackInfoCO::Expand()
{
    const int newSize = m_maxSize + GROWTH;
    // Capacity grows by a fixed step, for example from 32 to 64, and the array moves, so
    // references from GetAt do not outlive an Add that expands.
    MoveToNewStorage(m_items, std::min(m_count, m_maxSize), newSize);
    m_maxSize = newSize;
}

void vekCallbackInfoCO::Shrink(int n)
{
    DropItemsFrom(m_items, m_count, m_maxSize, n);
}

bool vekCallbackInfoCO::Add(const vekCallbackInfo& info)
{
    // The record may be one of ours, which Expand moves.
    StoreCopyAt(m_items, m_count, m_maxSize, info, [this] { Expand(); });
    ++m_count;
    return true;
}

vekCallbackInfo& vekCallbackInfoCO::GetAt(int index)
{
    // Changes made to the scratch record do not reach the collection.
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekCallbackInfo>();
}

const vekCallbackInfo& vekCallbackInfoCO::GetAt(int index) const
{
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekCallbackInfo>();
}

bool vekCallbackInfoCO::IsSet(int index) const
{
    return m_items && index >= 0 && index < m_count;
}

int vekCallbackInfoCO::IndexOfText(const vekCallbackInfo& info) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i].GetText() == info.GetText())
            return i;
    }
    return -1;
}

void vekCallbackInfoCO::RemoveAt(int index)
{
    if (!IsSet(index))
        return;
    // Removing index 1 of 4 moves records 2 and 3 to slots 1 and 2, then slot 3 is cleared.
    std::copy(m_items + index + 1, m_items + m_count, m_items + index);
    --m_count;
    m_items[m_count] = vekCallbackInfo(); // lets go of the moved-out record's text
}

void vekCallbackInfoCO::Assign(const vekCallbackInfoCO& other)
{
    // Without this test, Reset would empty the source before it is copied.
    if (&other == this)
        return;
    Reset();
    for (int i = 0; i < other.m_count; ++i)
        Add(other.m_items[i]);
}
