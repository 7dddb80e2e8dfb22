/*
 * Appends tolerance pairs by value to one growing array and reads them by index. Growing moves the
 * items, so a reference from GetAt must not be kept across an Add or Expand.
 */
#include "vekMeasuredToleranceCO.h"

#include "vekStorageUtils.h"

namespace {
constexpr int GROWTH = 32;
} // namespace

vekMeasuredToleranceCO::vekMeasuredToleranceCO() = default;

vekMeasuredToleranceCO::~vekMeasuredToleranceCO()
{
    delete[] m_items;
}

bool vekMeasuredToleranceCO::Add(const vekMeasuredTolerance& tolerance)
{
    // The capacity is passed as 0 while there is no array, whatever m_maxSize says, so that the
    // first Add allocates.
    StoreCopyAt(m_items, m_count, m_items ? m_maxSize : 0, tolerance, [this] { Expand(); });
    ++m_count;
    return true;
}

vekMeasuredTolerance& vekMeasuredToleranceCO::GetAt(int index)
{
    return HasItem(index) ? m_items[index] : ClearedScratchItem<vekMeasuredTolerance>();
}

const vekMeasuredTolerance& vekMeasuredToleranceCO::GetAt(int index) const
{
    return HasItem(index) ? m_items[index] : ClearedScratchItem<vekMeasuredTolerance>();
}

void vekMeasuredToleranceCO::Expand()
{
    // The size must be raised first, as the new storage is made from it.
    m_maxSize += GROWTH;
    MoveToNewStorage(m_items, m_count, m_maxSize);
}
