#pragma once
// Finds the lines of an open text file that a pattern matches.

#include <cstdint>

class vekFile;
class vekString;

class vekGrep
{
public:
    // The file must be open for reading and outlive the search; rewinds it.
    explicit vekGrep(vekFile& file);

    // Back to the start of the file.
    void Rewind();
    // Reads on and answers the number (from 1) of the next non-empty line that the pattern
    // (vekPattern syntax) matches, storing the line in `line` when given; 0 when no further
    // line matches (also for a pattern that does not compile).
    int FindNext(const char* pattern, vekString* line = nullptr);

private:
    vekFile& m_file;
    int32_t m_lines = 0;
};
