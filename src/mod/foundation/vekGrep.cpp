/*
 * Walks a text file line by line; the line count stays in the object, so a repeated search
 * continues after the last match, with empty lines counted too.
 */
#include "vekGrep.h"

#include "vekFile.h"
#include "vekPattern.h"
#include "vekString.h"

vekGrep::vekGrep(vekFile& file)
    : m_file(file)
{
    Rewind();
}

void vekGrep::Rewind()
{
    m_file.Rewind();
    m_lines = 0;
}

int vekGrep::FindNext(const char* pattern, vekString* line)
{
    vekPattern matcher(pattern);
    vekString text;
    while (m_file.ReadLine(text) == vekFILE_LINE_READ)
    {
        ++m_lines;
        if (!text.IsEmpty() && matcher.Match(text))
        {
            if (line)
                *line = text;
            return m_lines;
        }
    }
    return 0;
}
