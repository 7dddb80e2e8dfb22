#pragma once
// The filter of a command window (the log of commands, responses and messages): an entry is
// shown when the show pattern matches its tag and text and no hide pattern does. The patterns
// come from section "Log" of the program's configuration file. A window that shows entries
// derives from it and supplies AddEntry and Clear.

#include "vekLabelArrayReporter.h"

class vekCommandWindowEntry;

class vekCommandWindow : public vekLabelArrayReporter
{
public:
    // The show pattern that lets everything through.
    static constexpr const char* SHOW_ALL = "^.*";
    // "HideFilter1" to "HideFilter1000" are read at most.
    static constexpr int MAX_HIDE_FILTERS = 1000;

    vekCommandWindow();
    ~vekCommandWindow() override;

    // Section "Log" becomes current in the program's configuration file. "ShowFilter"
    // (default "^.*") becomes the show pattern and is written back, so the key exists
    // afterwards; "HideFilter1", "HideFilter2" ... are appended as hide patterns up to the
    // first blank value. A pattern that does not compile is reported and left out: a broken
    // show pattern would hide every entry, so the show pattern stays as it was.
    void LoadFilters() override;
    // Column 1, a blank and column 2 (tag and text): true when the show pattern matches and
    // no hide pattern does (the first matching hide pattern decides).
    virtual bool Accept(const vekCommandWindowEntry& entry);
    bool PassesFilter(const vekCommandWindowEntry& entry) override { return Accept(entry); }
};
