/*
 * Keeps an owned, growing array of system pointers whose first m_count slots are in use. Add
 * appends and calls Expand when the array is missing or full; RemoveAt, Reset and the destructor
 * delete the systems. Lookup by name goes through IndexOf, which Remove turns into a RemoveAt.
 */
#include "vekCoordinateSystemCO.h"

#include "vekCoordinateSystem.h"
#include "vekString.h"
#include "vekStorageUtils.h"

#include <cstdint>

namespace {
constexpr int GROWTH = 10;
// Written over released slots, so that a stale pointer into the array shows itself.
const uintptr_t RELEASED_SLOT = 0x2BAD2BAD;
} // namespace

vekCoordinateSystemCO::vekCoordinateSystemCO(int option) : m_option(option)
{
}

vekCoordinateSystemCO::~vekCoordinateSystemCO()
{
    DeleteAll();
}

bool vekCoordinateSystemCO::Add(vekCoordinateSystem* system)
{
    // The array is null again after DeleteAll or the removal of the last system, so a later Add
    // starts over with 10 slots.
    if (m_items == nullptr || m_count >= m_maxSize)
        Expand();
    m_items[m_count++] = system;
    return true;
}

bool vekCoordinateSystemCO::HasItem(int index) const
{
    // Add stores a null pointer like any other, so a valid index alone does not prove there is a
    // system.
    return m_items != nullptr && index >= 0 && index < m_count && m_items[index] != nullptr;
}

void vekCoordinateSystemCO::RemoveAt(int index)
{
    if (m_items == nullptr || index < 0 || index >= m_count)
        return;
    delete m_items[index];
    // The index was valid, so a count below 2 means the only system has just been deleted.
    if (m_count < 2)
    {
        delete[] m_items;
        m_items = nullptr;
        m_count = 0;
        m_maxSize = 0;
        return;
    }
    // Removing index 1 of 4 copies slot 2 to 1 and 3 to 2; the old pointer in slot 3 then lies
    // beyond m_count.
    for (int i = index; i < m_count - 1; ++i)
        m_items[i] = m_items[i + 1];
    --m_count;
}

bool vekCoordinateSystemCO::Remove(const vekString& name)
{
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

int vekCoordinateSystemCO::IndexOf(const vekString& name) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] != nullptr && m_items[i]->GetName() == name)
            return i;
    return -1;
}

void vekCoordinateSystemCO::Reset()
{
    DeleteAll();
}

void vekCoordinateSystemCO::Expand()
{
    const int maxSize = m_maxSize + GROWTH;
    MoveToNewStorage(m_items, m_count, maxSize);
    m_maxSize = maxSize;
}

void vekCoordinateSystemCO::DeleteAll()
{
    if (m_items != nullptr)
    {
        for (int i = 0; i < m_count; ++i)
        {
            delete m_items[i];
            m_items[i] = reinterpret_cast<vekCoordinateSystem*>(RELEASED_SLOT);
        }
        delete[] m_items;
    }
    m_items = nullptr;
    m_count = 0;
    m_maxSize = 0;
}
