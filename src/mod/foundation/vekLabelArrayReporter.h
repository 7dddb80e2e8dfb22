#pragma once
// Base of the command log: a listener collection that takes rows and filters them through
// a show pattern (everything, "^.*", at first) and hide patterns (none at first).

#include "vekListenerCO.h"
#include "vekPattern.h"
#include "vekPatternCO.h"

class vekCommandWindowEntry;

class vekLabelArrayReporter : public vekListenerCO
{
public:
    vekLabelArrayReporter();
    ~vekLabelArrayReporter() override;

    // Takes a row.
    virtual void AddEntry(const vekCommandWindowEntry& entry, int kind) = 0;
    // Drops every row.
    virtual void Clear() = 0;
    // True when there is a hide pattern or the show pattern is not "^.*".
    virtual bool HasFilter();
    // Reads the show and hide patterns from the settings.
    virtual void LoadFilters() = 0;
    // True when the row is to be shown.
    virtual bool PassesFilter(const vekCommandWindowEntry& entry) = 0;

    vekPattern& GetShowFilter() { return m_showFilter; }
    // Owns its patterns.
    vekPatternCO& GetHideFilters() { return m_hideFilters; }

private:
    vekPattern m_showFilter;
    vekPatternCO m_hideFilters;
};
