/*
 * Joins a row's columns into one line and flushes it, so piped output shows the row at once.
 */
#include "OrvaneConsoleLog.h"

#include "vekCommandWindowEntry.h"

#include <cstdio>

void OrvaneConsoleLog::AddEntry(const vekCommandWindowEntry& entry)
{
    vekString line;
    for (int i = 0; i < entry.GetCount(); ++i) {
        if (i > 0)
            line += "  ";
        line += entry.GetString(i);
    }
    std::printf("%s\n", line.GetString());
    std::fflush(stdout);
}
