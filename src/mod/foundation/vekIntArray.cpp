/*
 * Keeps integers in one heap block that the object owns, with m_count items in use out of
 * m_capacity. The capacity is at least 1 from construction on, so doubling it in Add makes room.
 * Growth goes through SetCapacity, which Add calls with the doubled size and SetSize with the
 * exact one; SetAt relies on SetSize.
 */
#include "vekIntArray.h"

#include "vekStorageUtils.h"
#include "vekString.h"

#include <algorithm>
#include <cstring>

vekIntArray::vekIntArray(int capacity)
    : m_items(nullptr)
    , m_capacity(std::max(capacity, 1))
{
    m_items = new int32_t[static_cast<size_t>(m_capacity)];
}

vekIntArray::vekIntArray(const int32_t* values, int n)
    : m_items(nullptr)
    , m_capacity(1)
{
    // The capacity must be settled before the allocation below; an n of 0 leaves it at 1 and the
    // count at 0.
    if (values && n > 0)
        m_capacity = n;
    m_items = new int32_t[static_cast<size_t>(m_capacity)];
    if (values && n > 0)
    {
        std::memcpy(m_items, values, static_cast<size_t>(n) * sizeof(int32_t));
        m_count = n;
    }
}

vekIntArray::~vekIntArray()
{
    delete[] m_items;
}

void vekIntArray::Add(int32_t value)
{
    if (m_count >= m_capacity)
        SetCapacity(static_cast<int>(m_capacity * 2.0));
    m_items[m_count++] = value;
}

int vekIntArray::Find(int32_t value) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i] == value)
            return i;
    }
    return -1;
}

void vekIntArray::RemoveLast()
{
    if (m_count > 0)
        --m_count;
}

void vekIntArray::RemoveFirst()
{
    if (m_count <= 0)
        return;
    std::memmove(m_items, m_items + 1, static_cast<size_t>(m_count - 1) * sizeof(int32_t));
    --m_count;
}

void vekIntArray::Remove(int32_t value)
{
    const int index = Find(value);
    if (index < 0)
        return;
    // The ranges overlap, hence memmove. Removing 5 from 4, 5, 6, 5 finds index 1 and moves 4 - 1
    // - 1 = 2 items, leaving 4, 6, 5.
    std::memmove(m_items + index, m_items + index + 1, static_cast<size_t>(m_count - index - 1) * sizeof(int32_t));
    --m_count;
}

void vekIntArray::SetCapacity(int n)
{
    // Raising n to the count keeps the move from cutting off items.
    n = std::max({n, static_cast<int>(m_count), 1});
    MoveToNewStorage(m_items, m_count, n);
    m_capacity = n;
}

void vekIntArray::SetSize(int n)
{
    if (n <= m_count)
        return;
    if (n >= m_capacity)
        SetCapacity(n);
    std::fill(m_items + m_count, m_items + n, 0);
    m_count = n;
}

void vekIntArray::SetAt(int32_t value, int index)
{
    if (index < 0)
        return;
    // With 2 items, storing 7 at index 4 first grows the count to 5, zeros at 2 to 4, then
    // overwrites the last one.
    if (index + 1 >= m_count)
        SetSize(index + 1);
    m_items[index] = value;
}

void vekIntArray::Assign(const vekIntArray& other)
{
    if (&other == this)
        return;
    CopyToNewStorage(m_items, other.m_items, other.m_count, other.m_capacity);
    m_capacity = other.m_capacity;
    m_count = other.m_count;
}

bool vekIntArray::ParseNumbers(const char* text)
{
    // "12-3.5" appends 12, 3 and 5. Items already held stay and count towards the answer.
    ForEachDigitRun(text, [this](const char* digits, int length) {
        int32_t value = 0; // a run beyond the 32-bit range reads 0
        vekString(digits, length).GetAsInteger(value);
        Add(value);
    });
    return m_count > 0;
}
