/*
 * Keeps object pointers in a heap array that grows in steps of 32 and is searched from the front
 * by address. Add and Remove both look an object up through IndexOf, and they change the count
 * through calls of the container base. Only the array is ever deleted here, not the objects.
 */
#include "vekClassBasePtrCO.h"

#include "vekClassInfo.h"

#include <algorithm>

static constexpr int GROWTH = 32;

VEK_IMPLEMENT_CLASS_INFO(vekClassBasePtrCO)

vekClassBasePtrCO::vekClassBasePtrCO()
{
    vekClassBasePtrCO::Expand();
}

vekClassBasePtrCO::~vekClassBasePtrCO()
{
    delete[] m_items;
}

bool vekClassBasePtrCO::Remove(vekClassBase* object)
{
    const int index = IndexOf(object);
    if (index < 0)
        return false;
    // Copying front to back is right for these overlapping ranges, since the target lies before
    // the source: removing index 1 of 4 moves slots 2 and 3 to 1 and 2.
    std::copy(m_items + index + 1, m_items + m_count, m_items + index);
    // The old last slot still holds a pointer after the move and must be null once it lies beyond
    // the count.
    m_items[m_count - 1] = nullptr;
    Shrink(m_count - 1);
    return true;
}

void vekClassBasePtrCO::Expand()
{
    const int newSize = m_maxSize + GROWTH;
    // The empty parentheses null the new slots. The old array is released only after this
    // allocation has succeeded.
    auto** items = new vekClassBase*[newSize]();
    if (m_items)
        std::copy(m_items, m_items + m_maxSize, items);
    delete[] m_items;
    m_items = items;
    SetMaxSize(newSize);
}

bool vekClassBasePtrCO::Add(vekClassBase* object, bool allowDuplicates)
{
    if (!object || (!allowDuplicates && IndexOf(object) >= 0))
        return false;
    if (!m_items || m_count >= m_maxSize)
        Expand();
    m_items[m_count] = object;
    InitialiseElement(m_count + 1);
    return true;
}

vekClassBase* vekClassBasePtrCO::GetAt(int index) const
{
    return IsValidIndex(index) ? m_items[index] : nullptr;
}

bool vekClassBasePtrCO::Contains(const vekClassBase* object) const
{
    return IndexOf(object) >= 0;
}

int vekClassBasePtrCO::IndexOf(const vekClassBase* object) const
{
    const int count = GetCount();
    for (int index = 0; index < count; ++index)
    {
        if (m_items[index] == object)
            return index;
    }
    return -1;
}
