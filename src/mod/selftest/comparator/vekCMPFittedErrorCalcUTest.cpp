// The error calculation in a fitted system: it keeps the system it is given; without one it
// is the plain calculation; a system whose origin is (0, 0, 1) takes an offset of 1 along Z
// out of the errors, and the items themselves are not moved.

#include "vekCMPFittedErrorCalc.h"
#include "vekCMPStateData.h"
#include "vekCMPUTestData.h"
#include "vekUTest.h"

class vekCMPFittedErrorCalcUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCMPStateData data;
        const vekMeasurement& measurement = vekCMPUTestData::AddTenPoints(data, 4.0);

        vekCMPFittedErrorCalc first;
        Assert(1, first.GetSystem() == vekCoordinateSystem(), "Wrong Csy set");
        vekCoordinateSystem test(vekString("Test"));
        test.SetOrigin(vekCoordinate(1, 2, 3));
        test.SetEulerAngles(1.0, 2.0, 3.0, vekString("XYZ"));
        first.SetSystem(test);
        Assert(2, first.GetSystem() == test, "Wrong Fit Returned");

        vekCMPFittedErrorCalc unfitted;
        unfitted.Calculate(data);
        Assert(3, vekCMPUTestData::ErrorsAre(measurement.GetAtNominal(), 10, 1.0, 0.0),
               "Without a fitted system the errors should be 1");

        vekCMPStateData before;
        before.CopyFrom(data);
        vekCMPFittedErrorCalc fitted;
        vekCoordinateSystem zeroError(vekString("ZeroError"));
        zeroError.SetOrigin(vekCoordinate(0, 0, 1));
        fitted.SetSystem(zeroError);
        fitted.Calculate(data);
        Assert(4, vekCMPUTestData::ErrorsAre(measurement.GetAtNominal(), 10, 0.0, 0.0),
               "A system with origin (0, 0, 1) should take the offset of 1 out of every error");
        Assert(5, before.GetMeasurements().IsEqual(data.GetMeasurements()),
               "The items should not be moved into the fitted system");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPFittedErrorCalcUTest);
