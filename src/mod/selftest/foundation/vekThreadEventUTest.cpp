// Auto-reset events: Wait answers false when signalled (and resets the event), true when
// the time runs out; one Set releases one waiter.

#include "plThread.h"
#include "vekThreadEvent.h"
#include "vekTimer.h"
#include "vekUTest.h"

#include <atomic>

// Checks the event first from a single thread, then with one blocked thread, then with two threads
// competing for one signal. Waiting threads turn the answer of Wait into atomic values, which the
// test thread reads after joining them. Each method has its own event, but within a method the
// signal state carries over from step to step, so the order of the calls matters.
class vekThreadEventUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestOneThread();
        TestWakesWaiter();
        TestOneSetOneWaiter();
        return HasPassed();
    }

private:
    void TestOneThread()
    {
        vekThreadEvent event;
        Assert(1, event.Wait(1), "Wait on a fresh event should run out of time");
        event.Set();
        Assert(2, !event.Wait(1), "Wait on a signalled event should answer false");
        Assert(3, event.Wait(1), "The wait that saw the signal should have reset the event");
        event.Set();
        event.Reset();
        Assert(4, event.Wait(1), "Wait after Set and Reset should run out of time");
        event.Set();
        event.Set();
        // The operands run left to right: the first Wait(0) takes the single signal and answers
        // false, and the second finds none left and answers true.
        Assert(5, !event.Wait(0) && event.Wait(0), "Two Sets should signal once; Wait(0) should not block");
        vekTimer timer;
        event.Wait(150);
        // Wait takes milliseconds and the timer reads seconds, so 0.14 allows the 150 ms wait to
        // end 10 ms early.
        Assert(6, timer.GetElapsed() >= 0.14, "Wait should wait for its time before it runs out");
    }

    void TestWakesWaiter()
    {
        vekThreadEvent event;
        std::atomic<bool> waiting{false};
        // -1 means that Wait has not returned yet; afterwards 0 stands for signalled and 1 for
        // timed out.
        std::atomic<int> answer{-1};
        std::atomic<double> waited{0.0};
        platform::Thread waiter;
        waiter.Start(
            [&event, &waiting, &answer, &waited]
            {
                vekTimer timer;
                // Raised after the timer starts, so the measured time covers the 50 ms pause that
                // follows in the test thread.
                waiting = true;
                answer = event.Wait(-1) ? 1 : 0;
                waited = timer.GetElapsed();
            });
        // The 50 ms count from the waiter's start, however late a busy machine runs it.
        while (!waiting)
            vekTimer::Sleep(1);
        vekTimer::Sleep(50);
        Assert(10, answer == -1, "A wait without limit should not end before the event is set");
        event.Set();
        waiter.Wait();
        Assert(11, answer == 0 && waited >= 0.04, "Set should release the thread that waits without limit");

        platform::Thread timed;
        // The earlier wait used up its signal, so this one starts on a reset event.
        timed.Start([&event, &answer] { answer = event.Wait(5000) ? 1 : 0; });
        vekTimer timer;
        vekTimer::Sleep(20);
        event.Set();
        timed.Wait();
        Assert(12, answer == 0 && timer.GetElapsed() < 2.0, "Set should end a timed wait long before its time");
    }

    void TestOneSetOneWaiter()
    {
        vekThreadEvent event;
        std::atomic<int> signalled{0};
        std::atomic<int> timedOut{0};
        // The answer picks the counter: true adds to timedOut, false to signalled.
        auto wait = [&event, &signalled, &timedOut] { (event.Wait(400) ? timedOut : signalled)++; };
        platform::Thread first;
        platform::Thread second;
        first.Start(wait);
        second.Start(wait);
        vekTimer::Sleep(50);
        // Set about 50 ms into waits of 400 ms, so one waiter takes the signal and the other runs
        // out of time.
        event.Set();
        first.Wait();
        second.Wait();
        Assert(20, signalled == 1 && timedOut == 1, "One Set should release exactly one of two waiters");
    }
};

VEK_REGISTER_UTEST(vekThreadEventUTest);
