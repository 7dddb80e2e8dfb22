#include "vekErrorInfoCO.h"

#include "vekErrorInfo.h"
#include "vekPorting.h"
#include "vekString.h"

#include <utility>

static constexpr int GROWTH = 4;

// Answered for an index outside the list, cleared each time.
static vekErrorInfo& ScratchRecord()
{
    thread_local vekErrorInfo scratch;
    scratch = vekErrorInfo();
    return scratch;
}

vekErrorInfoCO::vekErrorInfoCO() = default;

vekErrorInfoCO::~vekErrorInfoCO()
{
    delete[] m_items;
}

void vekErrorInfoCO::Expand()
{
    // Growing by a fixed step would copy a long list over and over.
    const int newSize = m_capacity + (m_capacity > GROWTH ? m_capacity : GROWTH);
    vekErrorInfo* items = new vekErrorInfo[newSize];
    for (int i = 0; i < m_count && i < m_capacity; ++i)
        items[i] = std::move(m_items[i]);
    delete[] m_items;
    m_items = items;
    m_capacity = newSize;
    m_maxSize = newSize;
}

void vekErrorInfoCO::Shrink(int n)
{
    if (m_count > m_capacity)
        m_count = m_capacity;
    while (n >= 0 && m_count > n)
        m_items[--m_count] = vekErrorInfo();
}

void vekErrorInfoCO::Reset()
{
    Shrink(0);
}

void vekErrorInfoCO::Add(const vekErrorInfo& info)
{
    if (m_count >= m_capacity)
    {
        const vekErrorInfo value(info); // the record may be one of ours, moved by Expand
        Expand();
        m_items[m_count] = value;
    }
    else
        m_items[m_count] = info;
    ++m_count;
}

vekErrorInfo& vekErrorInfoCO::GetAt(int index)
{
    return IsSet(index) ? m_items[index] : ScratchRecord();
}

const vekErrorInfo& vekErrorInfoCO::GetAt(int index) const
{
    return IsSet(index) ? m_items[index] : ScratchRecord();
}

vekString vekErrorInfoCO::GetMessages() const
{
    vekString messages;
    for (int i = 0; i < m_count && i < m_capacity; ++i)
        messages += m_items[i].GetMessage();
    NormaliseLineEnds(messages);
    return messages;
}
