/*
 * Polls the interface's busy flag through vekUTestWaitFor and returns the result of that wait.
 */
#include "vekIPPUTestWaitWhileBusy.h"

#include "vekUTestWaitFor.h"
#include "zolServerInterface.h"

bool WaitWhileBusy(zolServerInterface& serverInterface, double seconds)
{
    return vekUTestWaitFor([&serverInterface] { return !serverInterface.IsBusy(); }, seconds);
}
