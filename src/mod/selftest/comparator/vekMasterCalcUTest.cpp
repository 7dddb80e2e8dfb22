// The plain master calculation: errors of every master item, the measurements and the
// master's coordinate system unchanged.

#include "vekCMPMasterData.h"
#include "vekCMPUTestData.h"
#include "vekMasterCalc.h"
#include "vekUTest.h"

// Runs the calculation on a master of ten points with a known offset and compares the master
// before and after. The errors are read through a reference taken before Calculate, so they are
// the ones it leaves in place: offset 3.0 gives 0, offset 4.0 gives 1.0.
class vekMasterCalcUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Row
        {
            double offset;
            double error;
        };
        // Three checks a row: offset 3.0 takes numbers 2 to 4, offset 4.0 takes 5 to 7.
        int check = 2;
        for (const Row& row : {Row{3.0, 0.0}, Row{4.0, 1.0}})
        {
            vekCMPMasterData master;
            const vekMeasurement& measurement = vekCMPUTestData::AddTenPoints(master, row.offset);
            vekCMPMasterData before;
            before.CopyFrom(master);
            vekMasterCalc().Calculate(master);
            Assert(check++, before.GetMeasurements().IsEqual(master.GetMeasurements()), "Should not have changed");
            Assert(check++, master.GetCoordinateSystem() == vekCoordinateSystem(), "Should not be set");
            vekString message;
            message.Format("Offset %.1f should give errors of %.1f", row.offset, row.error);
            Assert(check++, vekCMPUTestData::ErrorsAre(measurement.GetAtNominal(), 10, row.error, 0.0), message);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMasterCalcUTest);
