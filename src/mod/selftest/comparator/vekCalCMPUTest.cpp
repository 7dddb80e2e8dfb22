// The calibrated comparison: each item becomes measured - master + calibration
// (5 - 5 + (-10) = -10); a calibration of another length is refused (7007) after the
// master comparison.

#include "vekCMPUTestData.h"
#include "vekCalCMP.h"
#include "vekMeasurement.h"
#include "vekUTest.h"

// Runs the comparison twice against one master: once with a calibration of matching length and
// once with one cut short, so that the second result shows how far a refused comparison has got.
class vekCalCMPUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasurement master;
        vekMeasurement calibration;
        vekMeasurement measurement;
        vekCMPUTestData::FillSurface(master.GetAtNominal(), 5.0, 0.0);
        vekCMPUTestData::FillSurface(calibration.GetAtNominal(), -10.0, 0.0);
        vekCMPUTestData::FillSurface(measurement.GetAtNominal(), 5.0, 0.0);
        // Proves the input first: ten items of error -10 with step 0, so a wrong result in check 3
        // cannot come from the calibration itself.
        Assert(1, vekCMPUTestData::ErrorsAre(calibration.GetAtNominal(), 10, -10.0, 0.0), "Wrong Error in the calibration");

        vekCalCMP comparison(master, calibration);
        Assert(2, comparison.Compare(measurement).IsOk(), "The calibrated comparison should succeed");
        vekCMPUTestData::Recalculate(measurement.GetAtNominal());
        Assert(3, vekCMPUTestData::ErrorsAre(measurement.GetAtNominal(), 10, -10.0, 0.0),
               "Each error should be measured - master + calibration = -10");

        vekMeasurement shortCalibration;
        vekCMPUTestData::FillSurface(shortCalibration.GetAtNominal(), -10.0, 0.0);
        // Only the error list is cut to 9; the calibration's items are left alone, so the mismatch
        // lies in the number of errors.
        shortCalibration.GetAtNominal().GetErrors().Shrink(9);
        // A fresh measurement, because the first comparison has already moved the items of the
        // other one.
        vekMeasurement second;
        vekCMPUTestData::FillSurface(second.GetAtNominal(), 5.0, 0.0);
        vekCalCMP mismatched(master, shortCalibration);
        Assert(4, mismatched.Compare(second).GetCode() == 7007, "A calibration of another length should give 7007");
        vekCMPUTestData::Recalculate(second.GetAtNominal());
        // 5 - 5 = 0 for each item: the refusal comes before the -10 is added and does not undo the
        // master step.
        Assert(5, vekCMPUTestData::ErrorsAre(second.GetAtNominal(), 10, 0.0, 0.0),
               "Only the master comparison should have moved the items");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCalCMPUTest);
