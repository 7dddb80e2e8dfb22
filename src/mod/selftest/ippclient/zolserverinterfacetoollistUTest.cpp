// The server's tool list against the I++ server simulator: filled with every tool and its
// properties, saved as XML, read back into a second list and compared tool by tool; on the
// way the speed property of the found and of the active tool is written and read with its
// limits, and the reference tool's alignment vectors are read.

#include "vekClientTool.h"
#include "vekClientToolIT.h"
#include "vekClientToolMGR.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "vekVector.h"
#include "zolServerEvents.h"
#include "zolServerInterface.h"
#include "zolServerInterfaceToolList.h"

#include <cmath>
#include <memory>

// Runs one client session against a simulator on the local machine and returns early only when the
// simulator or the connection does not come up. While connected, the first list is filled and
// saved before any property is changed; then the speed limits and the alignment vectors are read.
// After the disconnect the second list is loaded from that file alone, so the comparison at the
// end needs no server. One check number counts up through the run, so a check put in the middle
// renumbers those after it.
class zolserverinterfacetoollistUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 0;
        vekTmpUTestFile listFile(this, "vekClientToolList.xml");
        vekTmpUTestFile loadedFile(this, "vekClientToolLoaded.xml");
        vekUTestIPPSimulator simulator;
        if (!Assert(check, simulator.StartOnFreePort(), "Offline Controller not running! (the I++ simulator did not start)"))
            return HasPassed();
        // The interface gets a pointer to this object, so it is declared first: locals are
        // destroyed in reverse order and it outlives the interface.
        zolServerEvents events;
        auto serverInterface = std::make_unique<zolServerInterface>("127.0.0.1", &events);
        const bool connected = serverInterface->Initialise(true, 0, 0.0, true, simulator.GetPort(), 0);
        serverInterface->SetReportFormats(0);
        // Set rather than counted on; the checks below use ++check and so start at 3.
        check = 2;
        Assert(check, connected, "Initialise failed - probably unable to connect to server!");
        if (!connected)
            return HasPassed();

        zolServerInterfaceToolList first;
        zolServerInterfaceToolList second;
        // The tools are looked up only if PopulateAll succeeded, and a failure of any of the four
        // conditions is reported as check 3.
        Assert(++check,
               first.PopulateAll(*serverInterface) && first.GetManager().HasTool("RefTool") &&
                   first.GetManager().HasTool("TouchProbe") && first.GetManager().GetFoundToolName().CompareWithCase("TouchProbe"),
               "Tool List Population Fail (the simulator knows RefTool and TouchProbe, the last one found)");
        Assert(++check, first.SaveToFile(listFile), "The tool list should be saved");

        // True addresses the found tool, false the active one. The speeds written differ from the
        // defaults, 30 against 50 and later 95 against 200, so a read that mixed up the default
        // and the actual value would fail.
        serverInterface->SetProperty(true, "GoToPar.Speed", 30.0, "VOIDVALUE");
        CheckLimits(++check, *serverInterface, true, {0.0, 10000.0, 50.0, 30.0}, "GetToolProperties incorrect");
        serverInterface->SetProperty(true, "GoToPar.Speed", 50.0, "VOIDVALUE");
        // The calls with false below need RefTool as the active tool; its expected limits differ
        // from those of the found tool in minimum and default.
        serverInterface->SetTool("RefTool");
        serverInterface->SetProperty(false, "GoToPar.Speed", 95.0, "VOIDVALUE");
        CheckLimits(++check, *serverInterface, false, {0.1, 10000.0, 200.0, 95.0}, "GetToolProperties incorrect");
        CheckLimits(++check, *serverInterface, false, {0.1, 10000.0, 200.0, 95.0}, "GetGlobalParameter incorrect");
        // Puts the speed back to the default, as was done with 50 for the found tool.
        serverInterface->SetProperty(false, "GoToPar.Speed", 200.0, "VOIDVALUE");

        vekVector primary;
        vekVector secondary;
        serverInterface->GetToolAlignment(primary, secondary);
        Assert(++check, Near(primary, vekVector(0.0, 0.0, 1.0)), "Primary Alignment Vector Not Set correctly");
        Assert(++check, Near(secondary, vekVector(0.0, -1.0, 0.0)), "Secondary Alignment Vector Not Set correctly");

        serverInterface->Disconnect();
        Assert(++check, second.LoadFromFile(listFile) && second.SaveToFile(loadedFile),
               "The saved tool list should be read back and saved again");
        vekClientToolMGR& a = first.GetManager();
        vekClientToolMGR& b = second.GetManager();
        vekString message;
        message.Format("The list read back should hold %d tools, holds %d", a.GetToolCount(), b.GetToolCount());
        // The walk below ends with the shorter list, so this is the check that notices a missing
        // or an extra tool.
        Assert(++check, a.GetToolCount() == b.GetToolCount(), message);
        const std::unique_ptr<vekClientToolIT> walkA(a.GetIterator());
        const std::unique_ptr<vekClientToolIT> walkB(b.GetIterator());
        // The position is the count, one past the last index, because Prev is called before the
        // first Get; the lists are compared from the last tool to the first.
        walkA->SetPosition(a.GetToolCount());
        walkB->SetPosition(b.GetToolCount());
        // Uses one check number per pair of tools, from 12 on. Both pointers are tested before
        // they are dereferenced.
        while (walkA->Prev() && walkB->Prev())
            Assert(++check, walkA->Get() != nullptr && walkB->Get() != nullptr && *walkA->Get() == *walkB->Get(),
                   "Itteration incorrect");
        // The server answers property values with six decimals.
        const int touchProbe = a.GetTools().FindIndex("TouchProbe");
        // The index is tested first, since a negative one must not reach GetToolAt. The radius is
        // compared as text, so "1.5" would not match.
        Assert(++check, touchProbe >= 0 && a.GetToolAt(touchProbe).GetPropertyCount() > 4 &&
                            a.GetToolAt(touchProbe).GetProperty("AvrRadius").CompareWithCase("1.500000"),
               "Every tool should come with the properties the server enumerates (TouchProbe's AvrRadius as \"1.500000\")");
        return HasPassed();
    }

private:
    struct Limits
    {
        // The order matters: the expected values are given as plain brace lists, so {0.1, 10000.0,
        // 200.0, 95.0} means default 200 and actual 95.
        double min, max, def, act;
    };

    // Compares each component on its own: 0.9996 passes for 1.0, 0.9994 does not. A component that
    // is not a number fails, as every comparison with it is false.
    static bool Near(const vekVector& a, const vekVector& b)
    {
        return std::fabs(a.GetI() - b.GetI()) < 0.0005 && std::fabs(a.GetJ() - b.GetJ()) < 0.0005 &&
               std::fabs(a.GetK() - b.GetK()) < 0.0005;
    }

    void CheckLimits(int check, zolServerInterface& serverInterface, bool found, const Limits& expected, const char* what)
    {
        // No expected value is negative, so a value that the call leaves unset fails the check and
        // shows as -1 in the message.
        Limits got{-1.0, -1.0, -1.0, -1.0};
        const bool result = serverInterface.GetPropertyLimitsOf(found, "GoToPar.Speed", &got.min, &got.max, &got.def, &got.act);
        vekString message;
        message.Format("%s: the %s tool's speed should be min %g max %g def %g act %g; read %s min %g max %g def %g act %g",
                       what, found ? "found" : "active", expected.min, expected.max, expected.def, expected.act,
                       result ? "true" : "false", got.min, got.max, got.def, got.act);
        // The numbers are compared exactly, without the tolerance that Near allows.
        Assert(check, result && got.min == expected.min && got.max == expected.max && got.def == expected.def &&
                          got.act == expected.act,
               message);
    }
};

VEK_REGISTER_UTEST(zolserverinterfacetoollistUTest);
