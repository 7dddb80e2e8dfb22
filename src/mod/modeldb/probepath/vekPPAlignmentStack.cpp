/*
 * Keeps nested alignments in an array with a current level and recomputes the combined system
 * after each change. Update tells items apart by their exact class record, which makes the static
 * casts valid.
 */
#include "vekPPAlignmentStack.h"

#include "vekPPPPAlignment.h"
#include "vekPPPopAlignment.h"

const vekCoordinateSystem& vekPPAlignmentStack::Update(const vekProbePathItem& item)
{
    if (item.IsExactly(vekPPPopAlignment::s_classRecord))
    {
        // Entry 0 survives both kinds of pop, so popping at level 0 leaves the base alignment
        // active.
        if (static_cast<const vekPPPopAlignment&>(item).IsPopAll())
            m_level = 0;
        else if (m_level > 0)
            --m_level;
        Rebuild();
    }
    else if (item.IsExactly(vekPPPPAlignment::s_classRecord))
    {
        const auto& alignment = static_cast<const vekPPPPAlignment&>(item);
        if (!alignment.IsIncremental())
            m_level = 0;
        else if (m_level < s_entryCount - 1)
            ++m_level;
        alignment.ToCoordinateSystem(m_entries[m_level]);
        Rebuild();
    }
    return m_combined;
}

void vekPPAlignmentStack::Rebuild()
{
    m_combined = m_entries[0];
    // At level 2 this gives entry 0 composed with entry 1, then with entry 2; entries above the
    // level are leftovers and stay out.
    for (int i = 1; i <= m_level; ++i)
    {
        vekCoordinateSystem composed;
        m_combined.Compose(m_entries[i], composed);
        m_combined = composed;
    }
}
