/*
 * Runs the step in a second thread while the caller waits for the flag done, which both sides
 * touch only under the mutex. The answer comes from the first wait alone, so a step that ends
 * after a release still counts as late.
 */
#include "vekUTestEndsWithin.h"

#include "plThread.h"
#include "vekXMLErrorRep.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

bool vekUTestEndsWithin(const std::function<void()>& step, const std::function<void()>& release, double seconds)
{
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    // The step reports its XML messages where the caller's would go: the caller waits meanwhile.
    vekErrorHandler* reporter = vekXMLErrorRep::GetReporter();
    platform::Thread runner;
    runner.Start(
        [&]
        {
            if (reporter != nullptr)
            {
                const vekXMLErrorRep::ThreadReporter callers(*reporter);
                step();
            }
            else
                step();
            std::lock_guard<std::mutex> guard(lock);
            done = true;
            changed.notify_all();
        });
    std::unique_lock<std::mutex> guard(lock);
    const bool ended = changed.wait_for(guard, std::chrono::duration<double>(seconds), [&] { return done; });
    while (!done)
    {
        // The runner needs this mutex to set done, so it must not be held while release runs.
        guard.unlock();
        release();
        guard.lock();
        // A release may come before the step has reached the point where it blocks, hence another
        // try after 50 milliseconds.
        changed.wait_for(guard, std::chrono::milliseconds(50), [&] { return done; });
    }
    guard.unlock();
    // The runner uses locals of this function by reference, so it must end before they go.
    runner.Wait();
    return ended;
}
