// The processor share of this process: 0 at first, a share of the machine's time after
// work, and the same answer within 250 ms of the last sample; after a pause, a share below
// that of working.

#include "vekBusyLoop.h"
#include "vekCPUUsage.h"
#include "vekTimer.h"
#include "vekUTest.h"

#include <string>

class vekCPUUsageTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCPUUsage usage;
        Assert(1, usage.GetUsage() == 0.0, "The usage right after construction should be 0");
        // A busy machine shares its processors with the work, so one pair of windows can show
        // both shares near nothing; the pause must show less than the work in one of three.
        std::string seen;
        bool lower = false;
        for (int attempt = 0; attempt < 3 && !lower; ++attempt)
        {
            BusyFor(400);
            const double busy = usage.GetUsage();
            if (attempt == 0)
            {
                Assert(2, busy > 0.0 && busy <= 100.0, "After 400 ms of work the usage should be a share above 0");
                Assert(3, usage.GetUsage() == busy, "Within 250 ms of the last sample the same usage should be answered");
            }
            vekTimer::Sleep(400);
            const double idle = usage.GetUsage();
            lower = idle >= 0.0 && idle < busy;
            seen += " (working " + std::to_string(busy) + "%, asleep " + std::to_string(idle) + "%)";
        }
        Assert(4, lower, ("After 400 ms asleep the usage should be below that of working:" + seen).c_str());
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCPUUsageTest);
