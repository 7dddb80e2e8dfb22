/*
 * Turns numeric failure kinds into flag bits that add up over a run, and lists the set flags as
 * texts.
 */
#include "vekRunStatus.h"

#include "vekString.h"
#include "vekStringList.h"

void vekRunStatus::SetKind(int kind)
{
    // Bits are only added: kind 0, then kind 2, gives 4 | 16 = 20, which Describe lists as "Assert
    // failure" alone.
    switch (kind)
    {
    case 0: m_flags |= FAILURE; break;
    case 1: m_flags |= FAILURE_KIND1; break;
    case 2: m_flags |= ASSERT_FAILURE; break;
    default: m_flags |= OTHER_PROBLEM; break;
    }
}

void vekRunStatus::Describe(vekStringList& texts) const
{
    struct Text
    {
        int32_t flag;
        const char* text;
    };
    static const Text kTexts[] = {
        {LEAK, "Leak"}, {CORRUPT, "Corrupt memory"}, {ASSERT_FAILURE, "Assert failure"}, {OTHER_PROBLEM, "Unknown"}};
    for (const Text& t : kTexts)
    {
        if (m_flags & t.flag)
            texts.Add(vekString(t.text));
    }
}
