/*
 * Counts the files passed to HandleFile whose path matches the pattern, or every file when the
 * pattern is null or empty.
 */
#include "vekTestFileCounter.h"

#include "vekPattern.h"

vekTestFileCounter::vekTestFileCounter(const char* pattern)
{
    if (pattern != nullptr && *pattern != 0)
        m_pattern = new vekPattern(pattern);
}

vekTestFileCounter::~vekTestFileCounter()
{
    delete m_pattern;
}

bool vekTestFileCounter::HandleFile(const vekString& path)
{
    if (m_pattern == nullptr || m_pattern->Match(path))
        ++m_count;
    return true;
}
