// The speed of adding 100000 coordinates to a point array that starts empty and to one
// presized for them.

#include "vekBenchmark.h"
#include "vekCoordinate.h"
#include "vekPointArray.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"

class vekPointArrayCOUTest : public vekUTest
{
public:
    vekPointArrayCOUTest() { SetBenchmark(new vekBenchmark()); }

    bool Run() override
    {
        int check = 1;
        const vekCoordinate c;
        vekUTestProcessorTimer timer;
        {
            vekPointArray empty;
            timer.Reset();
            for (int n = 0; n < 100000; ++n)
                empty.Add(c);
            AssertFactoredTime(check++, timer.GetElapsed(), 0.3, "Adding points to 0 size array");
            Assert(1001, empty.GetCount() == 100000 && empty.GetCapacity() == 131072,
                   "The capacity should double from 64 up to 131072");
        }
        vekPointArray presized(100000);
        timer.Reset();
        for (int n = 0; n < 100000; ++n)
            presized.Add(c);
        AssertFactoredTime(check++, timer.GetElapsed(), 0.05, "Adding points to presized array");
        Assert(1002, presized.GetCount() == 100000 && presized.GetCapacity() == 100000,
               "A presized array should not grow");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekPointArrayCOUTest);
