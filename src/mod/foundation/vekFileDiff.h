#pragma once
// Compares two open text files line by line. Lines are equal when they match ignoring white
// space and the case of ASCII letters.

#include "vekString.h"

#include <cstdint>

class vekFile;

class vekFileDiff
{
public:
    // Both files must be open for reading and outlive the comparison; rewinds them.
    vekFileDiff(vekFile& first, vekFile& second);

    // Both files back to their start, no line read.
    void Rewind();
    // Reads on, a line from each file at a time, and answers the number (from 1 at the
    // start) of the first line at which they differ; one file ending before the other
    // differs there. -1 when both end together.
    int FindFirstDifference();
    // FindFirstDifference from the current position is -1.
    bool IsSame() { return FindFirstDifference() == -1; }
    // Rewinds when more than `line` lines were read, then reads both on until `line` lines
    // were read; true when both files had them.
    bool Sync(int line);
    // The last lines read (either output may be null); answers the number of lines read.
    int GetLines(vekString* first, vekString* second) const;
    // Rewinds and counts the differences that FindFirstDifference finds until -1.
    int CountDifferences();

private:
    vekFile& m_first;
    vekFile& m_second;
    vekString m_firstLine;
    vekString m_secondLine;
    int32_t m_lines = 0;
};
