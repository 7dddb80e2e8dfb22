/*
 * Keeps an ordered array of borrowed listener pointers and passes one record to them in turn. Add
 * enlarges the array when it is full, and Remove closes the gap it makes.
 */
#include "vekListenerCO.h"

#include "vekCallbackInfo.h"
#include "vekListener.h"
#include "vekStorageUtils.h"

#include <algorithm>

static constexpr int GROWTH = 8;

vekListenerCO::vekListenerCO() = default;

vekListenerCO::~vekListenerCO()
{
    delete[] m_items;
}

void vekListenerCO::Expand()
{
    const int newSize = m_maxSize + GROWTH;
    MoveToNewStorage(m_items, m_count, newSize);
    m_maxSize = newSize;
}

void vekListenerCO::Shrink(int n)
{
    if (n >= 0 && n < m_count)
        m_count = n;
}

bool vekListenerCO::Add(vekListener* listener)
{
    if (IsFull())
        Expand();
    m_items[m_count++] = listener;
    return true;
}

vekListener* vekListenerCO::GetAt(int index) const
{
    return IsValidIndex(index) ? m_items[index] : nullptr;
}

int vekListenerCO::Remove(const vekListener* listener)
{
    vekListener** end = m_items + m_count;
    vekListener** found = std::find(m_items, end, listener);
    if (found != end)
    {
        // Keeps the order of the rest: removing A from A, B, A leaves B, A.
        std::copy(found + 1, end, found);
        --m_count;
    }
    return m_count;
}

int vekListenerCO::Notify(vekCallbackInfo& info)
{
    // Count and array are read again on each pass, since a handler may add listeners and so
    // replace the array.
    for (int i = 0; i < GetCount(); ++i)
    {
        // Add accepts null, so a slot may be empty.
        if (m_items[i])
            m_items[i]->OnNotify(info);
    }
    return GetCount();
}

void vekListenerCO::NotifyCode(int id, void* data)
{
    // The record lives on this call's stack, so a listener must not keep its address after
    // OnNotify returns.
    vekCallbackInfo info(id, data);
    Notify(info);
}
