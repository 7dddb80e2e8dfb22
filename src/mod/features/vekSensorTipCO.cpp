/*
 * Keeps tips by value in one owned array and remembers a current index beside it. Adding may move
 * the array, so pointers and references to stored tips last only until the next growth, while
 * indices stay good.
 */
#include "vekSensorTipCO.h"

#include "vekStorageUtils.h"

namespace {
constexpr int GROWTH = 32;
}

vekSensorTipCO::vekSensorTipCO() = default;

vekSensorTipCO::~vekSensorTipCO()
{
    delete[] m_tips;
}

vekSensorTipCO& vekSensorTipCO::operator=(const vekSensorTipCO& other)
{
    // Self-assignment would otherwise delete the very tips about to be copied.
    if (this == &other)
        return *this;
    delete[] m_tips;
    m_tips = nullptr;
    m_maxSize = 0;
    m_count = 0;
    m_current = -1;
    AddAll(other);
    // Taken over last, when the tips it points at are in place.
    m_current = other.m_current;
    return *this;
}

int vekSensorTipCO::Add(const vekSensorTip& tip)
{
    StoreCopyAt(m_tips, m_count, m_maxSize, tip, [this] { Expand(); });
    return m_count++;
}

int vekSensorTipCO::AddAll(const vekSensorTipCO& other)
{
    // The count is read once, so adding a collection to itself doubles it and then stops.
    const int count = other.GetCount();
    for (int n = 0; n < count; ++n)
        Add(other.GetAt(n));
    return count;
}

int vekSensorTipCO::FindEqual(const vekSensorTip& tip) const
{
    for (int n = 0; n < m_count; ++n)
    {
        if (m_tips[n].Equals(tip))
            return n;
    }
    return -1;
}

int vekSensorTipCO::Find(const vekSensorTip* tip)
{
    m_current = -1;
    for (int n = 0; n < m_count; ++n)
    {
        // Compares addresses, so an equal copy held elsewhere is not found.
        if (&m_tips[n] == tip)
        {
            m_current = n;
            break;
        }
    }
    return m_current;
}

int vekSensorTipCO::SetCurrent(int index, int value)
{
    const int previous = m_current;
    m_current = index;
    m_currentValue = value;
    return previous;
}

int vekSensorTipCO::TakeCurrentIndex()
{
    const int current = m_current;
    m_current = -1;
    return current;
}

void vekSensorTipCO::Reset()
{
    m_count = 0;
    m_current = -1;
}

void vekSensorTipCO::Expand()
{
    const int size = m_maxSize + GROWTH;
    MoveToNewStorage(m_tips, m_count, size);
    m_maxSize = size;
}
