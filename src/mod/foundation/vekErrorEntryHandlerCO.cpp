/*
 * Keeps pointers to error tables in the order added, which is the order vekErrorEntryMGR searches
 * them; the destructor frees the pointer array but not the tables.
 */
#include "vekErrorEntryHandlerCO.h"

#include <algorithm>

static constexpr int ERROR_ENTRY_HANDLER_CO_GROWTH = 50;

vekErrorEntryHandlerCO::vekErrorEntryHandlerCO() = default;

vekErrorEntryHandlerCO::~vekErrorEntryHandlerCO()
{
    delete[] m_items;
}

void vekErrorEntryHandlerCO::Expand()
{
    // The 51st pointer finds the first 50 slots full and raises the capacity to 100. The new slots
    // start as null.
    const int newSize = m_capacity + ERROR_ENTRY_HANDLER_CO_GROWTH;
    auto** items = new vekErrorEntryHandler*[newSize]();
    if (m_items)
        std::copy(m_items, m_items + std::min(m_count, m_capacity), items);
    delete[] m_items;
    m_items = items;
    m_capacity = newSize;
    m_maxSize = newSize;
}

void vekErrorEntryHandlerCO::Shrink(int n)
{
    if (n >= 0 && n < m_count)
        m_count = n;
}

int vekErrorEntryHandlerCO::Add(vekErrorEntryHandler* handler)
{
    if (m_count >= m_capacity)
        Expand();
    m_items[m_count] = handler;
    return m_count++;
}

void vekErrorEntryHandlerCO::Remove(const vekErrorEntryHandler* handler)
{
    if (!m_items)
        return;
    // std::remove closes the gaps and keeps the order of the others, so the search order survives.
    // Lowering the count then hides the leftover slots at the end.
    vekErrorEntryHandler** end = std::remove(m_items, m_items + std::min(m_count, m_capacity), handler);
    m_count = static_cast<int32_t>(end - m_items);
}

vekErrorEntryHandler* vekErrorEntryHandlerCO::GetAt(int index) const
{
    return m_items && index >= 0 && index < m_count && index < m_capacity ? m_items[index] : nullptr;
}
