/*
 * Keeps a list of contexts and searches objects across them, from the last added back to the
 * built-in default at the front. The contexts are held by plain pointer and not deleted here. Add
 * and Remove set m_count from m_items after a change, and GetAt checks its index against it.
 */
#include "vekUserContextCO.h"

#include <algorithm>

vekUserContextCO::vekUserContextCO()
{
    Expand();
    Add(&m_default, false);
}

vekUserContextCO::~vekUserContextCO() = default;

vekUserContextCO& vekUserContextCO::GetGlobal()
{
    // Made on first use and never destroyed, so neither the order in which modules start
    // nor the order in which statics go away at the end can leave a caller without it.
    static auto& s_global = *new vekUserContextCO();
    return s_global;
}

void vekUserContextCO::Expand()
{
    m_maxSize += 8;
    m_items.reserve(m_maxSize);
}

bool vekUserContextCO::Add(vekUserContext* context, bool allowDuplicates)
{
    if (context == nullptr)
        return false;
    if (!allowDuplicates && std::find(m_items.begin(), m_items.end(), context) != m_items.end())
        return false;
    if (m_count >= m_maxSize)
        Expand();
    m_items.push_back(context);
    m_count = static_cast<int32_t>(m_items.size());
    return true;
}

bool vekUserContextCO::Remove(vekUserContext* context)
{
    if (context == &m_default)
        return false;
    const auto it = std::find(m_items.begin(), m_items.end(), context);
    if (it == m_items.end())
        return false;
    m_items.erase(it);
    m_count = static_cast<int32_t>(m_items.size());
    return true;
}

vekUserContext* vekUserContextCO::GetAt(int index) const
{
    return index >= 0 && index < m_count ? m_items[index] : nullptr;
}

bool vekUserContextCO::Contains(const vekClassBase* object) const
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if ((*it)->Contains(object))
            return true;
    return false;
}

bool vekUserContextCO::RemoveObject(vekClassBase* object)
{
    bool removed = false;
    // Remove stands left of the || so that it still runs once removed is true; the other way round
    // it would be skipped and the inner loop would not end.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        while ((*it)->Contains(object))
            removed = (*it)->Remove(object) || removed;
    return removed;
}

vekClassBase* vekUserContextCO::FindNth(const vekClassInfo* classInfo, int n) const
{
    // Each context lowers n by the matches it passes over, so the count carries on into the next.
    // With n = 2, a last context holding one match leaves 1, and the second match of the context
    // before it is the answer.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (vekClassBase* found = (*it)->FindNth(classInfo, n))
            return found;
    return nullptr;
}

bool vekUserContextCO::AddToDefault(vekClassBase* object)
{
    return m_default.Add(object, false);
}
