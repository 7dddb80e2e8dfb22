// Walks over measurements forwards and backwards.

#include "vekMeasurement.h"
#include "vekMeasurementCO.h"
#include "vekMeasurementIT.h"
#include "vekUTest.h"

// Tags each measurement with its index, so that a walk can compare the tag met with its own count.
// The two directions use separate iterators on the same collection.
class vekMeasurementITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasurementCO measurements;
        for (int i = 0; i < 5; ++i)
            measurements.AddNew()->GetTag() = i;
        vekMeasurementIT forwards(measurements);
        int visited = 0;
        bool inOrder = true;
        while (forwards.Next())
            inOrder = inOrder && forwards.GetMeasurement()->GetTag() == visited++;
        Assert(1, inOrder && visited == 5 && forwards.GetPosition() == 5, "A forward walk should end with the position at the count");
        vekMeasurementIT backwards(measurements);
        // After Reset the first Prev goes to the last measurement, index 4.
        backwards.Reset();
        int expected = 4;
        bool down = true;
        while (backwards.Prev())
            down = down && backwards.GetPosition() == expected && backwards.GetMeasurement()->GetTag() == expected--;
        // Five matching steps take expected from 4 to -1, so its end value also proves the number
        // of steps.
        Assert(2, down && expected == -1, "A backward walk should visit 4 down to 0");
        Assert(3, backwards.GetMeasurement() == nullptr, "Outside the collection there should be no measurement");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasurementITUTest);
