// The processor share of this process: 0 at first, a share of the machine's time after
// work, and the same answer within 250 ms of the last sample.

#include "vekBusyLoop.h"
#include "vekCPUUsage.h"
#include "vekTimer.h"
#include "vekUTest.h"

class vekCPUUsageTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCPUUsage usage;
        Assert(1, usage.GetUsage() == 0.0, "The usage right after construction should be 0");
        BusyFor(400);
        const double busy = usage.GetUsage();
        Assert(2, busy > 0.0 && busy <= 100.0, "After 400 ms of work the usage should be a share above 0");
        Assert(3, usage.GetUsage() == busy, "Within 250 ms of the last sample the same usage should be answered");
        vekTimer::Sleep(400);
        const double idle = usage.GetUsage();
        Assert(4, idle >= 0.0 && idle < busy, "After 400 ms asleep the usage should be below that of working");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCPUUsageTest);
