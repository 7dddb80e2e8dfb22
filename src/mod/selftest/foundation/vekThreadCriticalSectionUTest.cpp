// Critical sections: re-entry by the holding thread, exclusion of other threads, and a
// shared count kept exact by threads that change it only inside the section.

#include "plThread.h"
#include "vekThreadCriticalSection.h"
#include "vekUTest.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>

// Runs three independent checks, each on a section of its own, so no lock state passes from one to
// the next. The first probes ownership through short-lived helper threads, the second blocks a
// thread in Enter, and the third has several threads compete for one counter. Lambdas capture
// locals by reference, so each method waits for its threads before those locals go out of scope.
class vekThreadCriticalSectionUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestReentryAndExclusion();
        TestEnterWaits();
        TestSharedCount();
        return HasPassed();
    }

private:
    // Uses TryEnter, so the probe comes back even when the section is held. A successful entry is
    // undone in the same thread, which leaves the section as it was found.
    static bool OtherThreadEnters(vekThreadCriticalSection& section)
    {
        bool entered = false;
        platform::Thread other;
        other.Start(
            [&section, &entered]
            {
                entered = section.TryEnter();
                if (entered)
                    section.Leave();
            });
        other.Wait();
        return entered;
    }

    void TestReentryAndExclusion()
    {
        vekThreadCriticalSection section;
        Assert(1, OtherThreadEnters(section), "A fresh section should be free");
        section.Enter();
        Assert(2, section.TryEnter(), "The holding thread should enter again without waiting");
        Assert(3, !OtherThreadEnters(section), "Another thread should not enter a held section");
        section.Leave();
        // Enter and TryEnter each counted as an entry, so after one Leave the count goes from 2 to
        // 1 and this thread still holds the section.
        Assert(4, !OtherThreadEnters(section), "One Leave of two entries should not free the section");
        section.Leave();
        Assert(5, OtherThreadEnters(section), "The section should be free after one Leave per entry");
    }

    void TestEnterWaits()
    {
        vekThreadCriticalSection section;
        section.Enter();
        std::atomic<bool> entered{false};
        platform::Thread waiter;
        waiter.Start(
            [&section, &entered]
            {
                section.Enter();
                entered = true;
                section.Leave();
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Assert(10, !entered, "Enter in another thread should wait while the section is held");
        // Leave must come before Wait: the waiter cannot finish while this thread holds the
        // section, so the reverse order would deadlock.
        section.Leave();
        waiter.Wait();
        Assert(11, entered, "The waiting Enter should go on once the section was left");
    }

    void TestSharedCount()
    {
        const int threads = 4;
        const int steps = 100000;
        vekThreadCriticalSection section;
        // volatile keeps each step a real read and write but does not make the addition atomic;
        // only the section prevents lost updates.
        volatile long count = 0;
        // A deque grows at its end without moving existing elements, so threads already started
        // stay in place.
        std::deque<platform::Thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back().Start(
                [&section, &count]
                {
                    for (int i = 0; i < steps; ++i)
                    {
                        section.Enter();
                        count = count + 1;
                        section.Leave();
                    }
                });
        for (platform::Thread& worker : workers)
            worker.Wait();
        // With 4 threads of 100000 steps the count must be exactly 400000.
        Assert(20, count == static_cast<long>(threads) * steps, "Changes made inside the section by several threads were lost");
    }
};

VEK_REGISTER_UTEST(vekThreadCriticalSectionUTest);
