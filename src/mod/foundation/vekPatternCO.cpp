/*
 * Keeps an ordered array of pattern pointers and can run a text through them as a chain of
 * rewrites. Add grows the array through Expand, GetAt checks an index against both count and
 * capacity, and Transform hands the result of one pattern to the next. Reset and the destructor
 * share DeleteOwned, which acts only when the ownership flag was given.
 */
#include "vekPatternCO.h"

#include "vekPattern.h"
#include "vekString.h"

#include <algorithm>
#include <cstdint>

static constexpr int GROWTH = 256;

vekPatternCO::vekPatternCO(int flags)
    : m_owns((flags & OWNS_PATTERNS) != 0)
{
}

vekPatternCO::~vekPatternCO()
{
    DeleteOwned();
    delete[] m_items;
}

void vekPatternCO::DeleteOwned()
{
    if (m_owns && m_items)
    {
        const int held = std::min<int>(m_count, m_capacity);
        for (int i = 0; i < held; ++i)
        {
            vekPattern* pattern = m_items[i];
            m_items[i] = reinterpret_cast<vekPattern*>(static_cast<uintptr_t>(0x2BAD2BAD));
            delete pattern;
        }
    }
}

void vekPatternCO::Reset()
{
    DeleteOwned();
    // Also wipes the marks DeleteOwned left, so the slots are null again.
    if (m_items)
        std::fill(m_items, m_items + m_capacity, nullptr);
    m_count = 0;
}

void vekPatternCO::Expand()
{
    const int newCapacity = m_capacity + GROWTH;
    vekPattern** items = new vekPattern*[newCapacity]();
    if (m_items)
        std::copy(m_items, m_items + m_capacity, items);
    delete[] m_items;
    m_items = items;
    m_capacity = newCapacity;
    m_maxSize = newCapacity;
}

void vekPatternCO::Shrink(int n)
{
    if (n >= 0 && n < m_count)
        m_count = n;
}

bool vekPatternCO::Add(vekPattern* pattern)
{
    if (m_count < 0)
        m_count = 0;
    while (m_count >= m_capacity)
        Expand();
    m_items[m_count++] = pattern;
    return true;
}

vekPattern* vekPatternCO::GetAt(int index) const
{
    return m_items && index >= 0 && index < m_count && index < m_capacity ? m_items[index] : nullptr;
}

bool vekPatternCO::IsSet(int index) const
{
    return GetAt(index) != nullptr;
}

void vekPatternCO::Transform(vekString& text) const
{
    for (int i = 0; i < m_count && !text.IsEmpty(); ++i)
    {
        // A matching pattern without groups joins to "", which empties the text and ends the walk;
        // one that does not match leaves the text unchanged.
        vekPattern* pattern = GetAt(i);
        if (pattern && pattern->Match(text))
            text = pattern->ConcatRegisters();
    }
}
