#include "vekCallbackInfoCO.h"

#include "vekCallbackInfo.h"

#include <algorithm>

static constexpr int GROWTH = 32;

// Answered for an index outside a collection, cleared each time, so that a bad index
// reads an empty record instead of memory that is not there.
static vekCallbackInfo& ScratchRecord()
{
    thread_local vekCallbackInfo scratch;
    scratch = vekCallbackInfo();
    return scratch;
}

vekCallbackInfoCO::vekCallbackInfoCO() = default;

vekCallbackInfoCO::vekCallbackInfoCO(const vekCallbackInfoCO& other)
    : vekContainer()
{
    Assign(other);
}

vekCallbackInfoCO& vekCallbackInfoCO::operator=(const vekCallbackInfoCO& other)
{
    Assign(other);
    return *this;
}

vekCallbackInfoCO::~vekCallbackInfoCO()
{
    delete[] m_items;
}

void vekCallbackInfoCO::Expand()
{
    const int newSize = m_maxSize + GROWTH;
    vekCallbackInfo* items = new vekCallbackInfo[newSize];
    if (m_items)
        std::copy(m_items, m_items + m_count, items);
    delete[] m_items;
    m_items = items;
    m_maxSize = newSize;
}

void vekCallbackInfoCO::Shrink(int n)
{
    if (n >= 0 && n < m_count)
        m_count = n;
}

bool vekCallbackInfoCO::Add(const vekCallbackInfo& info)
{
    if (!m_items || m_count >= m_maxSize)
        Expand();
    m_items[m_count].Copy(info);
    ++m_count;
    return true;
}

vekCallbackInfo& vekCallbackInfoCO::GetAt(int index)
{
    return IsSet(index) ? m_items[index] : ScratchRecord();
}

const vekCallbackInfo& vekCallbackInfoCO::GetAt(int index) const
{
    return IsSet(index) ? m_items[index] : ScratchRecord();
}

bool vekCallbackInfoCO::IsSet(int index) const
{
    return m_items && index >= 0 && index < m_count;
}

int vekCallbackInfoCO::IndexOfText(const vekCallbackInfo& info) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_items[i].GetText() == info.GetText())
            return i;
    }
    return -1;
}

void vekCallbackInfoCO::RemoveAt(int index)
{
    if (!IsSet(index))
        return;
    std::copy(m_items + index + 1, m_items + m_count, m_items + index);
    --m_count;
    m_items[m_count] = vekCallbackInfo(); // lets go of the moved-out record's text
}

void vekCallbackInfoCO::Assign(const vekCallbackInfoCO& other)
{
    if (&other == this)
        return;
    Reset();
    for (int i = 0; i < other.m_count; ++i)
        Add(other.m_items[i]);
}
