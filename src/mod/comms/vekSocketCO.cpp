/*
 * Owns its sockets through one contiguous array of pointers. Adding enlarges a full array first;
 * removing deletes the socket and shifts later ones down, so their indexes drop by one. The base
 * class keeps the capacity, which has to change together with the array.
 */
#include "vekSocketCO.h"

#include "vekSocket.h"
#include "vekStorageUtils.h"

#include <cstring>

namespace {
const int kGrowth = 32;
}

vekSocketCO::vekSocketCO() = default;

vekSocketCO::~vekSocketCO()
{
    Reset();
}

void vekSocketCO::Expand()
{
    const int capacity = GetMaxSize() + kGrowth;
    MoveToNewStorage(m_items, m_count, capacity);
    SetMaxSize(capacity);
}

void vekSocketCO::Reset()
{
    // Taken out first: deleting a socket must not find itself half-removed.
    vekSocket** items = m_items;
    const int count = m_count;
    m_items = nullptr;
    m_count = 0;
    SetMaxSize(0);
    for (int i = 0; i < count; ++i)
        delete items[i];
    delete[] items;
}

int vekSocketCO::Add(vekSocket* socket)
{
    if (m_count >= GetMaxSize())
        Expand();
    m_items[m_count] = socket;
    return m_count++;
}

vekSocket* vekSocketCO::GetSocket(int index) const
{
    return IsValidIndex(index) ? m_items[index] : nullptr;
}

int vekSocketCO::Find(const vekSocket* socket) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i] == socket)
            return i;
    }
    return -1;
}

int vekSocketCO::Remove(vekSocket* socket)
{
    const int index = Find(socket);
    if (index < 0)
        return -1;
    --m_count;
    // The count is already lowered here: with 5 sockets and index 1 it is 4, so 3 pointers move
    // down.
    std::memmove(m_items + index, m_items + index + 1, sizeof(*m_items) * static_cast<size_t>(m_count - index));
    m_items[m_count] = nullptr;
    // Deleted last, when the array and count no longer include it.
    delete socket;
    return index;
}
