/*
 * Steps through two files in pairs of lines and compares the pairs, counting them in m_lines. Each
 * search goes on from where the last one stopped, so a difference is not found twice without going
 * back. The files' own read positions are moved, so nothing else may read them meanwhile.
 */
#include "vekFileDiff.h"

#include "vekFile.h"

namespace
{
// Reads the next line into `line` (emptied at the end); true when one was read.
bool ReadNext(vekFile& file, vekString& line)
{
    if (file.ReadLine(line) == vekFILE_LINE_READ)
        return true;
    line.Clear();
    return false;
}
} // namespace

vekFileDiff::vekFileDiff(vekFile& first, vekFile& second)
    : m_first(first)
    , m_second(second)
{
    Rewind();
}

void vekFileDiff::Rewind()
{
    m_first.Rewind();
    m_second.Rewind();
    m_firstLine.Clear();
    m_secondLine.Clear();
    m_lines = 0;
}

int vekFileDiff::FindFirstDifference()
{
    for (;;)
    {
        const bool firstRead = ReadNext(m_first, m_firstLine);
        const bool secondRead = ReadNext(m_second, m_secondLine);
        if (!firstRead && !secondRead)
            return -1;
        ++m_lines;
        if (firstRead != secondRead || !m_firstLine.Compare(m_secondLine, true))
            return m_lines;
    }
}

bool vekFileDiff::Sync(int line)
{
    if (m_lines > line)
        Rewind();
    while (m_lines < line)
    {
        const bool firstRead = ReadNext(m_first, m_firstLine);
        const bool secondRead = ReadNext(m_second, m_secondLine);
        if (!firstRead || !secondRead)
            return false;
        ++m_lines;
    }
    return true;
}

int vekFileDiff::GetLines(vekString* first, vekString* second) const
{
    if (first)
        *first = m_firstLine;
    if (second)
        *second = m_secondLine;
    return m_lines;
}

int vekFileDiff::CountDifferences()
{
    Rewind();
    int count = 0;
    // Lines beyond the end of the shorter file each count: 3 lines against the same 3 and 2 more
    // give 4, 5 and then -1, so 2.
    while (FindFirstDifference() != -1)
        ++count;
    return count;
}
