// The YQCompare request record keeps copies of all it is given, setters replace them, the
// default is Inactive with No Action, empty texts and no coordinate system; equality looks at
// state, action and texts. A file a client names resolves inside the given folder only.

#include "vekCoordinateSystem.h"
#include "vekUTest.h"
#include "vekYQCompareInfo.h"

#include <memory>

class vekYQCompareInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        std::unique_ptr<vekYQCompareInfo> first;
        {
            const vekComparatorState state(3);
            const vekComparatorAction action(3);
            const vekCoordinateSystem csy(vekString("Calibrate-End"));
            first = std::make_unique<vekYQCompareInfo>(state, action, vekString("TestName"), vekString("TestFile"),
                                                       vekString("TestMap"), &csy);
        }
        CheckInfo(1, *first, 3, "TestFile", "TestMap", "TestName", 3, "Calibrate-End");

        first->SetAction(vekComparatorAction(4));
        first->SetFile("NewTestFile");
        first->SetMap("NewTestMap");
        first->SetName("NewTestName");
        first->SetState(vekComparatorState(2));
        {
            const vekCoordinateSystem csy(vekString("Master-Load"));
            first->SetCsy(&csy);
        }
        CheckInfo(7, *first, 4, "NewTestFile", "NewTestMap", "NewTestName", 2, "Master-Load");

        const vekYQCompareInfo defaults;
        Assert(13, defaults.GetAction() == 1, "Wrong Action Read");
        AssertText(14, defaults.GetFile(), "", "Wrong File string read");
        AssertText(15, defaults.GetMap(), "", "Wrong Map string read");
        AssertText(16, defaults.GetName(), "", "Wrong Name string read");
        Assert(17, defaults.GetState() == 1, "Wrong State read");
        Assert(18, !defaults.HasCsy(), "Wrong CoordinateSystem Read");
        AssertText(19, defaults.GetTag(), "BADTAG", "A default request carries no tag");

        const vekYQCompareInfo copy(*first);
        Assert(20, copy.IsEqual(*first) && copy.HasCsy() && copy.GetCsy() != first->GetCsy(),
               "A copy should be equal and hold its own coordinate system");
        vekYQCompareInfo other(copy);
        other.SetTag("7");
        other.SetCsy(nullptr);
        other.SetName("newtestname");
        Assert(21, other.IsEqual(copy), "Tag, coordinate system and letter case do not count for equality");
        other.SetMap("Other");
        Assert(22, other.IsNotEqual(copy), "A different map makes requests differ");

        CheckPaths();
        return HasPassed();
    }

private:
    void CheckInfo(int id, const vekYQCompareInfo& info, int action, const char* file, const char* map,
                   const char* name, int state, const char* csyName)
    {
        Assert(id, info.GetAction() == action, "Wrong Action Read");
        AssertText(id + 1, info.GetFile(), file, "Wrong File string read");
        AssertText(id + 2, info.GetMap(), map, "Wrong Map string read");
        AssertText(id + 3, info.GetName(), name, "Wrong Name string read");
        Assert(id + 4, info.GetState() == state, "Wrong State read");
        Assert(id + 5, info.HasCsy() && info.GetCsy()->GetName().CompareWithCase(csyName),
               "Wrong CoordinateSystem Read");
    }

    void CheckPaths()
    {
        struct Row
        {
            const char* name;
            const char* path; // null: refused
        };
        static const Row rows[] = {
            {"part.mst", "/data/masters/part.mst"},
            {"sub\\part.mst", "/data/masters/sub/part.mst"},
            {"sub/part.mst", "/data/masters/sub/part.mst"},
            {"sub/../part.mst", "/data/masters/part.mst"},
            {"/data/masters/part.mst", "/data/masters/part.mst"},
            {"../part.mst", nullptr},
            {"..\\..\\etc\\passwd", nullptr},
            {"sub/../../part.mst", nullptr},
            {"/etc/passwd", nullptr},
            {"/data/masters/../other/part.mst", nullptr},
            {"/data/mastersX/part.mst", nullptr},
            {"C:\\temp\\file.mst", nullptr},
            {"..", nullptr},
            {"", nullptr},
        };
        int id = 30;
        for (const Row& row : rows)
        {
            vekYQCompareInfo info;
            info.SetName(row.name);
            vekString path;
            const bool resolved = info.GetMasterPath("/data/masters", path);
            vekString message;
            message.Format("\"%s\" should %s", row.name, row.path ? "resolve inside the folder" : "be refused");
            Assert(id++, resolved == (row.path != nullptr), message);
            AssertText(id++, path, row.path ? row.path : "", message);
        }
        vekYQCompareInfo info;
        info.SetFile("cal\\unit.cal");
        vekString path;
        Assert(id, info.GetCalibratePath("/data/cal/", path), "A calibration file resolves inside its folder");
        AssertText(id + 1, path, "/data/cal/cal/unit.cal", "The calibration file's path");
    }
};

VEK_REGISTER_UTEST(vekYQCompareInfoUTest);
