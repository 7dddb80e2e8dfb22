// The comparator's error calculation: one error per item (the signed distance of the
// contact point from the nominal along its vector), the measurements otherwise unchanged,
// and a second run replacing the errors of the first.

#include "vekCMPErrorCalc.h"
#include "vekCMPMasterData.h"
#include "vekCMPUTestData.h"
#include "vekUTest.h"

class vekCMPErrorCalcUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Row
        {
            double offset;
            double error;
        };
        int check = 1;
        for (const Row& row : {Row{3.0, 0.0}, Row{4.0, 1.0}})
        {
            vekCMPMasterData data;
            const vekMeasurement& measurement = vekCMPUTestData::AddTenPoints(data, row.offset);
            vekCMPMasterData before;
            before.CopyFrom(data);
            vekCMPErrorCalc calculator;
            calculator.Calculate(data);
            Assert(check++, before.GetMeasurements().IsEqual(data.GetMeasurements()), "Should not have changed");
            vekString message;
            message.Format("Offset %.1f with tip radius 3 should give ten errors of %.1f", row.offset, row.error);
            Assert(check++, vekCMPUTestData::ErrorsAre(measurement.GetAtNominal(), 10, row.error, 0.0), message);
            calculator.Calculate(data);
            Assert(check++, vekCMPUTestData::ErrorsAre(measurement.GetAtNominal(), 10, row.error, 0.0),
                   "Calculating again should replace the errors, not add to them");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPErrorCalcUTest);
