/*
 * Keeps an ordered vector of headings in step with the count and room of its container base.
 * Additions go through Insert, so room is made and the count brought up to date in one place.
 * Readers get references into the vector, good only until it next changes.
 */
#include "vekListHeadingCO.h"

#include <cstddef>

vekListHeadingCO::~vekListHeadingCO() = default;

void vekListHeadingCO::Expand()
{
    m_maxSize += 32;
    // reserve takes the total room, not an increase, so the running sum is passed.
    m_headings.reserve(static_cast<std::size_t>(m_maxSize));
}

void vekListHeadingCO::Reset()
{
    m_headings.clear();
    m_count = 0;
}

void vekListHeadingCO::Add(const vekListHeading& heading)
{
    Insert(heading, GetCount());
}

void vekListHeadingCO::Assign(const vekListHeadingCO& other)
{
    Reset();
    for (const vekListHeading& heading : other.m_headings)
        Add(heading);
}

void vekListHeadingCO::Insert(const vekListHeading& heading, int index)
{
    // Room comes before the index check, which is why a negative index can still grow a full
    // collection.
    if (static_cast<int>(m_headings.size()) >= m_maxSize)
        Expand();
    if (index < 0)
        return;
    if (index > GetCount())
        index = GetCount();
    m_headings.insert(m_headings.begin() + index, heading);
    m_count = static_cast<int32_t>(m_headings.size());
}

void vekListHeadingCO::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    m_headings.erase(m_headings.begin() + index);
    m_count = static_cast<int32_t>(m_headings.size());
}

void vekListHeadingCO::SetAt(int index, const vekListHeading& heading)
{
    if (index >= 0 && index < GetCount())
        m_headings[static_cast<std::size_t>(index)] = heading;
}

vekListHeading& vekListHeadingCO::GetAt(int index)
{
    if (index < 0 || index >= GetCount()) {
        // Cleared on each outside access, so a value written through an earlier reference does not
        // show up again.
        m_outside = vekListHeading();
        return m_outside;
    }
    return m_headings[static_cast<std::size_t>(index)];
}

const vekListHeading& vekListHeadingCO::GetAt(int index) const
{
    static const vekListHeading empty;
    if (index < 0 || index >= GetCount())
        return empty;
    return m_headings[static_cast<std::size_t>(index)];
}
