#include "vekErrorCOCO.h"

#include "vekErrorCO.h"

static constexpr int GROWTH = 32;

// Answered for an index outside the collection, emptied each time.
static vekErrorCO& ScratchList()
{
    thread_local vekErrorCO scratch;
    scratch.Shrink(0);
    return scratch;
}

vekErrorCOCO::vekErrorCOCO() = default;

vekErrorCOCO::~vekErrorCOCO()
{
    delete[] m_items;
}

void vekErrorCOCO::Expand()
{
    const int newSize = m_capacity + GROWTH;
    vekErrorCO* items = new vekErrorCO[newSize];
    for (int i = 0; i < m_count && i < m_capacity; ++i)
        items[i].CopyFrom(m_items[i]);
    delete[] m_items;
    m_items = items;
    m_capacity = newSize;
    m_maxSize = newSize;
}

void vekErrorCOCO::Shrink(int n)
{
    if (n >= 0 && n < m_count)
        m_count = n;
}

int vekErrorCOCO::Add(const vekErrorCO& errors)
{
    if (m_count >= m_capacity)
    {
        const vekErrorCO value(errors); // the list may be one of ours, freed by Expand
        Expand();
        m_items[m_count].CopyFrom(value);
    }
    else
        m_items[m_count].CopyFrom(errors);
    return m_count++;
}

vekErrorCO& vekErrorCOCO::GetAt(int index)
{
    return IsSet(index) ? m_items[index] : ScratchList();
}

const vekErrorCO& vekErrorCOCO::GetAt(int index) const
{
    return IsSet(index) ? m_items[index] : ScratchList();
}
