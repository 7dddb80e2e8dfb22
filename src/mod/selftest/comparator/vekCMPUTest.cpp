// The master comparison: a measurement whose errors equal the master's point by point has
// errors 0 afterwards; a measurement of another length is refused (7007) and not moved.

#include "vekCMP.h"
#include "vekCMPUTestData.h"
#include "vekMeasurement.h"
#include "vekUTest.h"

class vekCMPUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasurement master;
        // Gives the errors 0, 1, 2 up to 9. Item 3, for example, has its touch point at height 4,
        // and the tip radius 1 takes that down to 3.
        vekCMPUTestData::FillSurface(master.GetAtNominal(), 0.0, 1.0);
        Assert(1, vekCMPUTestData::ErrorsAre(master.GetAtNominal(), 10, 0.0, 1.0), "Wrong Error in the master");
        vekMeasurement measurement;
        vekCMPUTestData::FillSurface(measurement.GetAtNominal(), 0.0, 1.0);
        Assert(2, vekCMPUTestData::ErrorsAre(measurement.GetAtNominal(), 10, 0.0, 1.0), "Wrong Error in the measurement");

        vekCMP comparison(master);
        const vekError result = comparison.Compare(measurement);
        Assert(3, result.IsOk(), "Comparing equal counts should succeed");
        // The errors are calculated afresh from the points, so the next check shows that the
        // points themselves were moved: item 3 had the error 3, the master's 3 is taken off, and 0
        // remains.
        vekCMPUTestData::Recalculate(measurement.GetAtNominal());
        Assert(4, vekCMPUTestData::ErrorsAre(measurement.GetAtNominal(), 10, 0.0, 0.0),
               "Errors equal to the master's should be 0 after the comparison");

        vekMeasurement shorter;
        vekCMPUTestData::FillSurface(shorter.GetAtNominal(), 0.0, 1.0);
        // Leaves nine of the ten items, one fewer than the master has errors.
        shorter.GetAtNominal().Shrink(9);
        const vekError refused = comparison.Compare(shorter);
        Assert(5, refused.GetCode() == 7007, "A measurement of another length should be refused with 7007");
        AssertText(6, refused.GetHint(), "Reference errors do not match current surface", "Wrong hint of the refusal");
        // Calculated from the points again, so that even a partial move before the refusal would
        // show; the errors must still run from 0 to 8.
        vekCMPUTestData::Recalculate(shorter.GetAtNominal());
        Assert(7, vekCMPUTestData::ErrorsAre(shorter.GetAtNominal(), 9, 0.0, 1.0), "A refused measurement should not be moved");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPUTest);
