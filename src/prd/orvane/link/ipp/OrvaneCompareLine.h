#pragma once
// A comparator request line ("YQCompare(...)") as the host reads it on its way to the
// plug-in: the value of one of its arguments, and whether it would change the comparator's
// run. Letter case is ignored, as the plug-in ignores it.

#include "vekString.h"

class OrvaneCompareLine
{
public:
    // The command text of a line (tag, space, command) when it is a comparator request;
    // empty otherwise.
    static vekString RequestOf(const vekString& line);
    // The text inside "Key(" and its closing bracket, without surrounding blanks and quotes;
    // empty without the key.
    static vekString ArgumentOf(const vekString& command, const char* key);
    // The line is a comparator request with an action that starts, ends, loads, resets or
    // aligns a run, also one written inside another argument's value. Other requests (no or
    // an unknown action) change nothing and are not counted.
    static bool ChangesRun(const vekString& line);
};
