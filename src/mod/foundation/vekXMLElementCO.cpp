#include "vekXMLElementCO.h"

#include "vekXMLDoc.h"

vekXMLElementCO::vekXMLElementCO(vekXMLDoc& document)
    : m_document(document)
{
}

vekXMLElementCO::~vekXMLElementCO() = default;

void vekXMLElementCO::Expand()
{
    const int capacity = m_maxSize == 0 ? 32 : m_maxSize * 4;
    std::unique_ptr<vekXMLElement[]> items(new vekXMLElement[static_cast<size_t>(capacity)]);
    for (int i = 0; i < m_count; ++i)
        items[i].Bind(m_items[i].GetNode());
    m_items = std::move(items);
    m_maxSize = capacity;
}

void vekXMLElementCO::Shrink(int n)
{
    if (n < 0)
        n = 0;
    for (int i = n; i < m_count; ++i)
        m_items[i].Bind(nullptr);
    if (n < m_count)
        m_count = n;
}

void vekXMLElementCO::Reset()
{
    Shrink(0);
}

void vekXMLElementCO::Add(_xmlNode* node)
{
    if (m_count >= m_maxSize)
        Expand();
    m_items[m_count].Bind(node);
    ++m_count;
}

vekXMLElement& vekXMLElementCO::GetAt(int index)
{
    if (index >= 0 && index < m_maxSize)
        return m_items[index];
    static vekXMLElement none;
    none.Bind(nullptr);
    return none;
}
