/*
 * Polls the condition on the caller's thread, sleeping 10 ms between looks; even zero seconds
 * gives it two.
 */
#include "vekUTestWaitFor.h"

#include "vekTimer.h"
#include "vekUtils.h"

#include <chrono>
#include <thread>

bool vekUTestWaitFor(const std::function<bool()>& condition, double seconds)
{
    const vekTimer timer(0);
    while (!condition())
    {
        // The condition may have come true since the loop's check, so the deadline takes one last
        // look.
        if (timer.GetElapsed() >= seconds)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        PumpMessages();
    }
    return true;
}
