// Calibration definitions in their collection: four definitions added from locals come back
// in order, each with its own name and an unchanged copy of the points, after the locals
// are gone.

#include "vekCMPCalibDefinitionCO.h"
#include "vekUTest.h"

class vekCMPCalibDefinitionCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekVPointCO points;
        points.Add(vekVPoint(vekCoordinate(0, 0, 0)));
        const char* const names[] = {"First", "Second", "Third", "Fourth"};
        vekCMPCalibDefinitionCO definitions;
        for (const char* name : names)
        {
            const vekCMPCalibDefinition local(vekString(name), points);
            Assert(10, definitions.Add(local), "Add should answer true");
        }
        Assert(1, definitions.GetCount() == 4, "Expected 4 Calibration Definitions");
        int check = 2;
        for (int i = 0; i < 4 && i < definitions.GetCount(); ++i)
        {
            vekString message;
            message.Format("Expected Name: \"%s\"", names[i]);
            AssertText(check++, definitions.GetAt(i).GetName(), names[i], message);
            Assert(check++, definitions.GetAt(i).GetPoints() == points, "Nominal Definition changed");
        }
        definitions.Reset();
        Assert(11, definitions.GetCount() == 0, "Reset should empty the collection");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPCalibDefinitionCOUTest);
