#include "vekXMLSearchTermCO.h"

vekXMLSearchTermCO::vekXMLSearchTermCO() = default;

vekXMLSearchTermCO::~vekXMLSearchTermCO() = default;

void vekXMLSearchTermCO::Expand()
{
    const int capacity = m_maxSize == 0 ? 32 : m_maxSize * 4;
    std::unique_ptr<vekXMLSearchTerm[]> items(new vekXMLSearchTerm[static_cast<size_t>(capacity)]);
    for (int i = 0; i < m_count; ++i)
        items[i] = m_items[i];
    m_items = std::move(items);
    m_maxSize = capacity;
}

void vekXMLSearchTermCO::Shrink(int n)
{
    if (n < 0)
        n = 0;
    for (int i = n; i < m_count; ++i)
        m_items[i] = vekXMLSearchTerm();
    if (n < m_count)
        m_count = n;
}

void vekXMLSearchTermCO::Reset()
{
    Shrink(0);
}

void vekXMLSearchTermCO::Add(const vekXMLSearchTerm& term)
{
    if (m_count >= m_maxSize)
        Expand();
    m_items[m_count] = term;
    ++m_count;
}

vekXMLSearchTerm& vekXMLSearchTermCO::GetAt(int index)
{
    if (index >= 0 && index < m_maxSize)
        return m_items[index];
    static vekXMLSearchTerm none;
    none = vekXMLSearchTerm();
    return none;
}
