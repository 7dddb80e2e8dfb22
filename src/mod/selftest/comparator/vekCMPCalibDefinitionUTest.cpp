// A calibration definition keeps its name and a copy of all its nominal points; the name can
// be replaced.

#include "vekCMPCalibDefinition.h"
#include "vekUTest.h"

class vekCMPCalibDefinitionUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekCoordinate corners[] = {{0, 0, 0}, {10, 11, 12}, {20, 21, 22}, {30, 31, 32}};
        vekVPointCO points;
        for (const vekCoordinate& corner : corners)
            points.Add(vekVPoint(corner));
        vekCMPCalibDefinition definition(vekString("ScanOnCircle"), points);
        // Emptying the source after construction shows that the definition holds its own copy;
        // with shared points check 2 would count 0.
        points.Reset();
        AssertText(1, definition.GetName(), "ScanOnCircle", "Expected \"ScanOnCircle\"");
        Assert(2, definition.GetPoints().GetCount() == 4, "Expected 4 Points");
        int check = 3;
        // The second bound keeps Get within range when check 2 has already failed. The four points
        // take checks 3 to 6, which is why the name check below is 7.
        for (int i = 0; i < 4 && i < definition.GetPoints().GetCount(); ++i)
        {
            vekString message;
            message.Format("Expected (%g,%g,%g) with vector (0,0,1)", corners[i].GetX(), corners[i].GetY(), corners[i].GetZ());
            // A point built from a coordinate alone is expected to have the vector (0,0,1), as the
            // message says.
            Assert(check++, definition.GetPoints().Get(i) == vekVPoint(corners[i]), message);
        }
        definition.SetName(vekString("PtMeas"));
        AssertText(7, definition.GetName(), "PtMeas", "Expected \"PtMeas\"");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPCalibDefinitionUTest);
