// The comparator's data: master, calibration and component sets are one object each behind
// both accessors, and Clear empties all three, the master's location and fit included.

#include "vekComparatorData.h"
#include "vekUTest.h"

#include <utility>

// Writes through the changeable accessors and reads through the const ones, first with one
// measurement in each set and then after a single Clear.
class vekComparatorDataUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekComparatorData data;
        // A const reference to the same object, which makes the calls through it pick the const
        // accessors.
        const vekComparatorData& readOnly = data;
        Assert(1, &data.GetCalibrateData() == &readOnly.GetCalibrateData(), "Expected the same Calibrate Data object");
        Assert(2, &data.GetComponentData() == &readOnly.GetComponentData(), "Expected the same Component Data object");
        Assert(3, &data.GetMasterData() == &readOnly.GetMasterData(), "Expected the same Master Data object");

        // Each set gets one measurement and must then count exactly 1. If two of the sets were the
        // same object, the later of them would count 2, so these checks also prove the sets
        // separate.
        data.GetMasterData().GetMeasurements().AddNew();
        Assert(4, readOnly.GetMasterData().GetMeasurements().GetCount() == 1, "Expected 1 Master measurement");
        data.GetCalibrateData().GetMeasurements().AddNew();
        Assert(5, readOnly.GetCalibrateData().GetMeasurements().GetCount() == 1, "Expected 1 Calibrate measurement");
        data.GetComponentData().GetMeasurements().AddNew();
        Assert(6, readOnly.GetComponentData().GetMeasurements().GetCount() == 1, "Expected 1 Component measurement");

        // Clear can only be seen to remove a location and a fit that were set before it, hence
        // both are given to the master first.
        data.GetMasterData().SetLocation(vekCoordinateSystem(vekString("Location")));
        // The shift of 2 along Z makes the system differ from the unit system; without it the last
        // check would pass even if Clear left the system alone.
        data.GetMasterData().GetCoordinateSystem().TranslateZ(2.0);
        data.Clear();
        Assert(7, readOnly.GetMasterData().GetMeasurements().GetCount() == 0, "Expected 0 Master measurements");
        Assert(8, readOnly.GetCalibrateData().GetMeasurements().GetCount() == 0, "Expected 0 Calibrate measurements");
        Assert(9, readOnly.GetComponentData().GetMeasurements().GetCount() == 0, "Expected 0 Component measurements");
        Assert(10, !readOnly.GetMasterData().HasLocation(), "Clearing should remove the master's location");
        Assert(11, readOnly.GetMasterData().GetCoordinateSystem() == vekCoordinateSystem(),
               "Clearing should give the master the unit system again");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekComparatorDataUTest);
