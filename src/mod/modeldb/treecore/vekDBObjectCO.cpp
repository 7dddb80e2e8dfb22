/*
 * Keeps object pointers in a realloc-managed array, with count and room held by the base
 * container. Pointers stay in the order they were added, nulls included, so walks test each slot
 * before using it. Whether Reset deletes the objects is fixed at construction.
 */
#include "vekDBObjectCO.h"

#include "vekDBObject.h"

#include <cstdlib>
#include <cstring>
#include <new>

vekDBObjectCO::vekDBObjectCO(bool referencesOnly) : m_referencesOnly(referencesOnly)
{
}

vekDBObjectCO::~vekDBObjectCO()
{
    vekDBObjectCO::Reset();
}

bool vekDBObjectCO::Add(vekDBObject* object)
{
    if (m_count >= m_maxSize)
        Expand();
    m_items[m_count++] = object;
    return true;
}

vekDBObject* vekDBObjectCO::GetAt(int index) const
{
    return index >= 0 && index < m_count ? m_items[index] : nullptr;
}

int vekDBObjectCO::Remove(const vekDBObject* object)
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] == object)
        {
            // With 5 items and i = 1, the 3 pointers behind the gap move down, which keeps their
            // order.
            std::memmove(m_items + i, m_items + i + 1, sizeof(vekDBObject*) * (m_count - i - 1));
            --m_count;
            break;
        }
    return m_count;
}

int vekDBObjectCO::CountOfType(const vekMask& type) const
{
    int count = 0;
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] != nullptr && m_items[i]->GetMask() == type)
            ++count;
    return count;
}

bool vekDBObjectCO::GetBoundingBox(vekCoordinate& min, vekCoordinate& max) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] != nullptr)
            m_items[i]->GetBoundingBox(min, max);
    return true;
}

void vekDBObjectCO::Reset()
{
    // The list is emptied before the deletes, so an object whose destructor reaches this list
    // finds it empty, not half deleted.
    vekDBObject** items = m_items;
    const int count = m_count;
    m_items = nullptr;
    m_count = 0;
    m_maxSize = 0;
    if (!m_referencesOnly)
        for (int i = 0; i < count; ++i)
            delete items[i];
    std::free(items);
}

void vekDBObjectCO::Expand()
{
    const int room = m_maxSize == 0 ? 32 : m_maxSize * 2;
    void* grown = std::realloc(m_items, sizeof(vekDBObject*) * room);
    // A failed realloc leaves the old array valid, so throwing before the assignment keeps the
    // list intact.
    if (grown == nullptr)
        throw std::bad_alloc();
    m_items = static_cast<vekDBObject**>(grown);
    m_maxSize = room;
}
