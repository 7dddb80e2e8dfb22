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
        // Best of five runs each: a single run on a loaded machine can spend most of its
        // time in page faults.
        int count = 0;
        int capacity = 0;
        const double growing = vekUTestProcessorTimer::Best(5, [&]() {
            vekPointArray empty;
            for (int n = 0; n < 100000; ++n)
                empty.Add(c);
            count = empty.GetCount();
            capacity = empty.GetCapacity();
        });
        AssertFactoredTime(check++, growing, 0.3, "Adding points to 0 size array");
        Assert(1001, count == 100000 && capacity == 131072, "The capacity should double from 64 up to 131072");
        vekPointArray presized(100000);
        const double filling = vekUTestProcessorTimer::Best(5, [&]() {
            presized.RemoveAll();
            for (int n = 0; n < 100000; ++n)
                presized.Add(c);
        });
        AssertFactoredTime(check++, filling, 0.05, "Adding points to presized array");
        Assert(1002, presized.GetCount() == 100000 && presized.GetCapacity() == 100000,
               "A presized array should not grow");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekPointArrayCOUTest);
