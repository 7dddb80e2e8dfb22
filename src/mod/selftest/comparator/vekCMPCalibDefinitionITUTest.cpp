// A walk over calibration definitions: forward from the start, forward from a set position
// and backward from a set position visit exactly the expected definitions.

#include "vekCMPCalibDefinitionIT.h"
#include "vekUTest.h"

class vekCMPCalibDefinitionITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCMPCalibDefinitionCO definitions;
        const vekVPointCO none;
        bool added = true;
        for (int i = 0; i < 100; ++i)
            added = definitions.Add(vekCMPCalibDefinition(vekString(i), none)) && added;
        Assert(1, added, "AddItem() failed");

        vekCMPCalibDefinitionIT walk(definitions);
        CheckWalk(2, walk, false, 0, 99, "A forward walk from the start should visit 0 to 99");
        walk.SetPosition(49);
        CheckWalk(3, walk, false, 50, 99, "A forward walk after SetPosition(49) should visit 50 to 99");
        walk.SetPosition(51);
        CheckWalk(4, walk, true, 50, 0, "A backward walk after SetPosition(51) should visit 50 down to 0");
        return HasPassed();
    }

private:
    // Walks to the end and checks that the positions run from first to last and that each
    // definition is the one named after its position.
    void CheckWalk(int check, vekCMPCalibDefinitionIT& walk, bool backward, int first, int last, const char* message)
    {
        int expected = first;
        const int step = backward ? -1 : 1;
        bool right = true;
        while (backward ? walk.Prev() : walk.Next())
        {
            const vekCMPCalibDefinition* definition = walk.GetDefinition();
            right = right && walk.GetPosition() == expected && definition != nullptr &&
                    definition->GetName().CompareWithCase(vekString(expected).GetString());
            expected += step;
        }
        Assert(check, right && expected == last + step, message);
    }
};

VEK_REGISTER_UTEST(vekCMPCalibDefinitionITUTest);
