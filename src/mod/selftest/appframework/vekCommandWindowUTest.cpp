// The command window's filters: none for a new window; the show and hide patterns of section
// Log of a configuration file; and a filter whenever the show pattern is not "^.*" or a hide
// pattern exists.

#include "vekCommandWindow.h"
#include "vekConfig.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekPatternCO.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"

namespace {

// A command window that shows nothing: only its filters are tested.
class vekCommandWindowTester : public vekCommandWindow
{
public:
    void AddEntry(const vekCommandWindowEntry& /*entry*/, int /*flag*/) override {}
    void Clear() override {}
};

} // namespace

class vekCommandWindowUTest : public vekUTest
{
public:
    // The test's file lies in the sub-folder named after the test.
    vekString GetDataFilePath(const char* name) override
    {
        vekString path = vekConfig::GetConfigDirectory();
        if (!path.IsEmpty() && path.GetAt(path.Length() - 1) != GetPathSeparator()[0])
            path += GetPathSeparator();
        path += GetUTestDataPath("");
        path += "vekCommandWindowUTest";
        path += GetPathSeparator();
        path += name;
        return path;
    }

    bool Run() override
    {
        // Other rows run in the same process after this one: the configuration file is set
        // back when the test ends.
        const vekString previous = vekConfig::GetDefaultFile();
        {
            vekCommandWindowTester window;
            Assert(1, !window.HasFilter(), "Don't expect a default ct'd CmdWnd to filter");
            vekUTestDataFilename file(this, "Test.cfg");
            vekConfig::SetDefaultFile(file.GetString());
            window.LoadFilters();
            vekPatternCO& hide = window.GetHideFilters();
            Assert(2, hide.GetCount() == 1, "Expected 1 filter");
            AssertText(3, hide.GetAt(0) != nullptr ? hide.GetAt(0)->GetPattern() : vekString(),
                       "^[EF][0-9][0-9][0-9][0-9] # X(.*", "Unexpected Pattern Loaded");
            AssertText(4, window.GetShowFilter().GetPattern(), "[B-G][6-8]*", "Unexpected Show Filter");
            Assert(5, window.HasFilter(), "Expect filtering after loading the Filters");
        }
        vekConfig::SetDefaultFile(previous.GetString());

        vekCommandWindowTester window;
        Assert(6, !window.HasFilter(), "Don't expect a default ct'd CmdWnd to filter");
        window.GetShowFilter().SetPattern("[0-9]*");
        Assert(7, window.HasFilter(), "Expect filtering on Show:\"[0-9]*\", Hide:Empty");
        window.GetShowFilter().SetPattern("^.*");
        window.GetHideFilters().Add(new vekPattern("[0-9]*"));
        Assert(8, window.HasFilter(), "Expect filtering on Show:Default, Hide:\"[0-9]*\"");
        window.GetShowFilter().SetPattern("[0-9]*");
        Assert(9, window.HasFilter(), "Don't expect filtering on Show:\"[0-9]*\", Hide:\"[0-9]*\"");
        window.GetShowFilter().SetPattern("^.*");
        window.GetHideFilters().Reset();
        Assert(10, !window.HasFilter(), "Don't expect filtering on Show:Default, Hide:Empty");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCommandWindowUTest);
