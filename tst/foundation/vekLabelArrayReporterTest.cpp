// The command log's filters: none at first, a hide pattern or another show pattern makes
// one, and the show-everything pattern with no hide patterns makes none again.

#include "vekCommandWindowEntry.h"
#include "vekLabelArrayReporter.h"
#include "vekUTest.h"

namespace
{
// The overrides do nothing, so whatever a check sees of the filters comes from the base class;
// PassesFilter is not consulted here.
class vekRowLog : public vekLabelArrayReporter
{
public:
    void AddEntry(const vekCommandWindowEntry&, int) override {}
    void Clear() override {}
    void LoadFilters() override {}
    bool PassesFilter(const vekCommandWindowEntry&) override { return true; }
};
} // namespace

class vekLabelArrayReporterTest : public vekUTest
{
public:
    bool Run() override
    {
        vekRowLog log;
        Assert(1, !log.HasFilter() && SameText(log.GetShowFilter().GetPattern(), "^.*") && log.GetHideFilters().GetCount() == 0,
               "A new log should show everything and have no filter");
        Assert(2, log.GetShowFilter().Match("any row"), "The initial show pattern should match any row");
        Assert(3, log.GetHideFilters().OwnsPatterns(), "The log should own its hide patterns");

        // The log owns its hide patterns, as check 3 asserts, so nothing here deletes the pattern
        // made with new.
        log.GetHideFilters().Add(new vekPattern("^Ping"));
        Assert(10, log.HasFilter(), "A hide pattern should make a filter");

        // A second log is needed, because the first keeps its hide pattern and would have a filter
        // whatever its show pattern is.
        vekRowLog shown;
        shown.GetShowFilter().SetPattern("^Get");
        Assert(20, shown.HasFilter(), "A show pattern other than \"^.*\" should make a filter");
        // HasFilter has to follow the present pattern, not remember that another was set.
        shown.GetShowFilter().SetPattern("^.*");
        Assert(21, !shown.HasFilter(), "The show-everything pattern without hide patterns should make no filter");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekLabelArrayReporterTest);
