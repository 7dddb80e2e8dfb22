// The fitted master calculation: a common offset of every item along the nominal vector is
// taken into the master's coordinate system (a translation, nothing else) and the errors in
// it are 0; data that needs no fit keeps the default system.

#include "vekCMPMasterData.h"
#include "vekCMPUTestData.h"
#include "vekFittedMasterCalc.h"
#include "vekUTest.h"

class vekFittedMasterCalcUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Row
        {
            double offset;
            double originZ;
        };
        int check = 2;
        for (const Row& row : {Row{3.0, 0.0}, Row{4.0, 1.0}})
        {
            vekCMPMasterData master;
            const vekMeasurement& measurement = vekCMPUTestData::AddTenPoints(master, row.offset);
            vekCMPMasterData before;
            before.CopyFrom(master);
            vekFittedMasterCalc().Calculate(master);
            Assert(check++, before.GetMeasurements().IsEqual(master.GetMeasurements()), "Should not have changed");
            vekCoordinateSystem expected;
            expected.SetOrigin(vekCoordinate(0, 0, row.originZ));
            vekString message;
            message.Format("The fitted system should be the default one moved to (0, 0, %.1f)", row.originZ);
            Assert(check++, master.GetCoordinateSystem() == expected, message);
            Assert(check++, vekCMPUTestData::ErrorsAre(measurement.GetAtNominal(), 10, 0.0, 0.0),
                   "The errors in the fitted system should be 0");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekFittedMasterCalcUTest);
