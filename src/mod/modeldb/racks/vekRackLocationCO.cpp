/*
 * Stores rack locations in a growing array of owned pointers, of which the first m_count slots are
 * in use. Null entries are possible, so lookups and searches test for them. Removal closes the gap
 * and thereby changes later indices. Reset is the common way to free everything, used by the
 * destructor and by Assign before it copies.
 */
#include "vekRackLocationCO.h"

#include "vekAssemblyList.h"
#include "vekRackLocation.h"

vekRackLocationCO::vekRackLocationCO(int32_t mode) : m_mode(mode)
{
}

vekRackLocationCO::vekRackLocationCO(const vekRackLocationCO& other) : vekContainer(), m_mode(other.m_mode)
{
    Assign(other);
}

vekRackLocationCO& vekRackLocationCO::operator=(const vekRackLocationCO& other)
{
    if (this != &other)
    {
        // The mode is set here because Assign leaves it alone.
        m_mode = other.m_mode;
        Assign(other);
    }
    return *this;
}

vekRackLocationCO::~vekRackLocationCO()
{
    Reset();
}

// Starting from an empty collection, the first Add makes 10 slots and the eleventh enlarges them
// to 20.
bool vekRackLocationCO::Add(vekRackLocation* location)
{
    if (m_items == nullptr || m_count == m_maxSize)
        Expand();
    m_items[m_count++] = location;
    return true;
}

vekRackLocation* vekRackLocationCO::GetAt(int index) const
{
    return HasLocation(index) ? m_items[index] : nullptr;
}

// A null entry counts as no location, so a caller may use GetAt without a null check after a true
// answer.
bool vekRackLocationCO::HasLocation(int index) const
{
    return m_items != nullptr && index >= 0 && index < m_count && m_items[index] != nullptr;
}

void vekRackLocationCO::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    delete m_items[index];
    // The index is valid here, so a count below 2 means that the only entry is being removed.
    if (m_count < 2)
    {
        delete[] m_items;
        m_items = nullptr;
        m_count = 0;
        m_maxSize = 0;
        return;
    }
    // With 4 entries and index 1, entries 2 and 3 move to 1 and 2. Slot 3 keeps its old pointer
    // but lies outside the count.
    for (int i = index; i + 1 < m_count; ++i)
        m_items[i] = m_items[i + 1];
    --m_count;
}

bool vekRackLocationCO::RemoveByDescription(const vekString& description)
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i] != nullptr && m_items[i]->GetDescription() == description)
        {
            // The indices shift with the removal, so the loop ends here instead of going on.
            RemoveAt(i);
            return true;
        }
    }
    return false;
}

vekRackLocation* vekRackLocationCO::FindByComponent(const vekString& name, bool firstOnly) const
{
    for (int i = 0; i < m_count; ++i)
    {
        vekRackLocation* location = m_items[i];
        if (location == nullptr)
            continue;
        const vekAssemblyList& list = location->GetComponents();
        const int compared = firstOnly ? 1 : list.GetComponentCount();
        for (int entry = 0; entry < compared; ++entry)
            if (list.GetComponentName(entry) == name)
                return location;
    }
    return nullptr;
}

void vekRackLocationCO::Reset()
{
    for (int i = 0; i < m_count; ++i)
        delete m_items[i];
    delete[] m_items;
    m_items = nullptr;
    m_count = 0;
    m_maxSize = 0;
}

void vekRackLocationCO::Assign(const vekRackLocationCO& other)
{
    if (this == &other)
        return;
    Reset();
    if (other.m_maxSize <= 0)
        return;
    m_items = new vekRackLocation*[other.m_maxSize];
    m_maxSize = other.m_maxSize;
    for (int i = 0; i < other.m_count; ++i)
    {
        m_items[i] = other.m_items[i] != nullptr ? new vekRackLocation(*other.m_items[i]) : nullptr;
        // The count rises only after a copy is made, so if a later copy throws, Reset deletes just
        // the finished ones.
        m_count = i + 1;
    }
}

// Only the pointers move; the locations keep their addresses. Slots from m_count on are
// uninitialised and must not be read.
void vekRackLocationCO::Expand()
{
    const int newSize = m_maxSize + 10;
    auto** items = new vekRackLocation*[newSize];
    for (int i = 0; i < m_count; ++i)
        items[i] = m_items[i];
    delete[] m_items;
    m_items = items;
    m_maxSize = newSize;
}
