#include "vekIPPUTestWaitWhileBusy.h"

#include "vekTimer.h"
#include "vekUtils.h"
#include "zolServerInterface.h"

#include <chrono>
#include <thread>

bool WaitWhileBusy(zolServerInterface& serverInterface, double seconds)
{
    const vekTimer timer(0);
    while (serverInterface.IsBusy() && timer.GetElapsed() < seconds)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PumpMessages();
    }
    return !serverInterface.IsBusy();
}
