/*
 * Loads show and hide patterns from the configuration and tests log entries against them.
 * LoadFilters compiles each value apart and checks it with IsUsable before it reaches the active
 * filters, which Accept then reads for each entry.
 */
#include "vekCommandWindow.h"

#include "vekCommandWindowEntry.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekPattern.h"
#include "vekPatternCO.h"
#include "vekUtils.h"

#include <memory>

namespace {

// Reports a configured pattern that does not compile; true when it compiled.
bool IsUsable(const vekPattern& pattern, const char* key, const vekConfig& config)
{
    if (pattern.GetError() == vekPattern::PATTERN_OK)
        return true;
    vekString message;
    message.Format("%s \"%s\" of section Log is not a valid pattern (%s); it is not used", key,
                   pattern.GetPattern().GetString(), vekPattern::GetErrorText(pattern.GetError()));
    vekErrorMGR::Report(message, config.GetFileName(), -1, -1, 4);
    return false;
}

} // namespace

vekCommandWindow::vekCommandWindow() = default;

vekCommandWindow::~vekCommandWindow() = default;

void vekCommandWindow::LoadFilters()
{
    vekConfig config;
    config.SetSection("Log");
    const vekString show = config.ReadString("ShowFilter", SHOW_ALL);
    // Compiled in a separate object, so that a broken value never replaces the active show
    // pattern.
    vekPattern candidate(show.GetString());
    if (IsUsable(candidate, "ShowFilter", config))
        GetShowFilter().SetPattern(show.GetString());
    // Writes the pattern in force, not the value read: a broken value is overwritten by the show
    // pattern that was kept.
    config.WriteString("ShowFilter", GetShowFilter().GetPattern().GetString());

    for (int i = 1; i <= MAX_HIDE_FILTERS; ++i) {
        vekString key;
        key.Format("HideFilter%d", i);
        const vekString value = config.ReadString(key.GetString(), "");
        // A gap ends the search: with HideFilter1 and HideFilter3 set but HideFilter2 blank, only
        // the first is loaded. A pattern that does not compile is skipped without ending it.
        if (value.IsBlank())
            break;
        auto pattern = std::make_unique<vekPattern>(value.GetString());
        if (IsUsable(*pattern, key.GetString(), config))
            GetHideFilters().Add(pattern.release());
    }
}

bool vekCommandWindow::Accept(const vekCommandWindowEntry& entry)
{
    // Patterns see one joined string: tag "E0000" and text "Ready" are matched as "E0000 Ready",
    // so "^" anchors at the tag.
    vekString text = entry.GetColumn(1);
    text += " ";
    text += entry.GetColumn(2);
    if (!GetShowFilter().Match(text))
        return false;
    vekPatternCO& hide = GetHideFilters();
    for (int i = 0; i < hide.GetCount(); ++i) {
        vekPattern* pattern = hide.GetAt(i);
        if (pattern != nullptr && pattern->Match(text))
            return false;
    }
    return true;
}
