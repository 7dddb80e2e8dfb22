/*
 * Stores owned feature pointers in a growing array and tracks a current index, which is not
 * checked when set; GetAt does the range check on reading.
 */
#include "vekFeatureCO.h"

#include "vekFeature.h"
#include "vekStorageUtils.h"

namespace {
constexpr int GROWTH = 32;
} // namespace

vekFeatureCO::vekFeatureCO() = default;

vekFeatureCO::~vekFeatureCO()
{
    // Must precede the delete[], because the features are reached through the array.
    Shrink(0);
    delete[] m_items;
}

int vekFeatureCO::Add(vekFeature* feature)
{
    if (IsFull())
        Expand();
    m_items[m_count] = feature;
    return m_count++;
}

vekFeature* vekFeatureCO::GetAt(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return m_items[index];
}

int vekFeatureCO::Find(const vekFeature* feature)
{
    // Cleared first, so a failed search also drops the previous current index.
    m_currentIndex = -1;
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] == feature)
        {
            m_currentIndex = i;
            break;
        }
    return m_currentIndex;
}

int vekFeatureCO::SetCurrent(int index, bool flag)
{
    const int previous = m_currentIndex;
    m_currentIndex = index;
    m_currentFlag = flag;
    return previous;
}

int vekFeatureCO::TakeCurrentIndex()
{
    const int index = m_currentIndex;
    m_currentIndex = -1;
    return index;
}

// The current index may then point past the end, where GetCurrent answers null.
void vekFeatureCO::Shrink(int n)
{
    DeleteOwnedFrom(m_items, m_count, n);
}

void vekFeatureCO::Reset()
{
    Shrink(0);
    m_currentIndex = -1;
}

void vekFeatureCO::Expand()
{
    GrowPointerStorage(m_items, m_count, m_maxSize, GROWTH);
}
