/*
 * Starts the filters with a show pattern that matches everything and an owning hide collection,
 * and tells whether either has changed.
 */
#include "vekLabelArrayReporter.h"

namespace
{
const char* const kShowAll = "^.*";
} // namespace

vekLabelArrayReporter::vekLabelArrayReporter()
    : m_showFilter(kShowAll)
    , m_hideFilters(vekPatternCO::OWNS_PATTERNS)
{
}

vekLabelArrayReporter::~vekLabelArrayReporter() = default;

bool vekLabelArrayReporter::HasFilter()
{
    // Compares the pattern's text, so ".*" also counts as a filter.
    return m_hideFilters.GetCount() > 0 || !m_showFilter.GetPattern().CompareWithCase(kShowAll);
}
