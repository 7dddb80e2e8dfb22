// Walking a collection of coordinate systems: every system is visited once, in order.

#include "vekCoordinateSystem.h"
#include "vekCoordinateSystemCO.h"
#include "vekCoordinateSystemIT.h"
#include "vekString.h"
#include "vekUTest.h"

// Fills a collection with ten named coordinate systems and walks it with an iterator that needs a
// call of Next before each system is read. The running count supplies the number in the expected
// name, so a skipped or misplaced system shows as a wrong name, and the final count catches a walk
// that stops early.
class vekCoordinateSystemITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCoordinateSystemCO c(0);
        for (int n = 0; n < 10; ++n)
        {
            vekString name;
            name.Format("PartCsy%d", n);
            c.Add(new vekCoordinateSystem(name));
        }
        vekCoordinateSystemIT it(c, 2);
        int visited = 0;
        while (it.Next())
        {
            vekString expected;
            expected.Format("PartCsy%d", visited);
            AssertText(1, it.GetCoordinateSystem()->GetName(), expected, "Failed to get container commands");
            ++visited;
        }
        Assert(1001, visited == 10, "The iterator should visit all ten systems");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCoordinateSystemITUTest);
