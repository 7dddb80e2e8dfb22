// Threads, critical sections, auto-reset events, shared memory and the clocks.

#include "vekUTest.h"

#include "plAutoEvent.h"
#include "plClock.h"
#include "plCriticalSection.h"
#include "plSharedMemory.h"
#include "plThread.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

// Puts the threading and timing classes through one pass, with assertion numbers starting at a new
// multiple of ten for each check after the first. The critical section and event checks need
// Thread as their second party, and the event check measures with Clock before Clock has its own
// check, so a fault in either can show up there first. Thread bodies hand results back through
// locals captured by reference, which are read only after Wait has returned. Took adds the
// measured time to the failure text of a timing assertion.
std::string Took(uint64_t milliseconds)
{
    return " (took " + std::to_string(milliseconds) + " ms)";
}

} // namespace

// Has no fields: each check builds its objects as locals. Only process-wide state could leak from
// one check to the next, namely the named memory block and the TZ variable, and both are put back
// by the check that uses them.
class plSyncTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckThread();
        CheckCriticalSection();
        CheckAutoEvent();
        CheckSharedMemory();
        CheckClock();
        CheckLocalTime();
        return HasPassed();
    }

private:
    void CheckThread()
    {
        Thread thread;
        // The refused start must leave the object usable, because the same one is started for real
        // next.
        Assert(1, !thread.Start(nullptr), "a thread without a body started");
        int result = 0;
        // The body may already have ended when HasHandle is asked, so the handle has to stay until
        // Wait gives it up.
        Assert(2, thread.Start([&result] { result = 17; }) && thread.HasHandle(), "a thread did not start");
        // Without this the read of result would race with the body and could still see 0.
        thread.Wait();
        Assert(3, result == 17 && !thread.HasHandle(), "Wait did not wait for the thread's end");
        // Waiting again with no thread left must simply return; a hang here would stop the whole
        // test.
        thread.Wait();
        // The value 18 tells the second run from the first, which left 17.
        Assert(4, thread.Start([&result] { result = 18; }), "a finished thread could not be started again");
        thread.Wait();
        Assert(5, result == 18, "the second run did not run");
        bool current = false;
        thread.Start([&thread, &current] { current = thread.IsCurrent(); });
        thread.Wait();
        Assert(6, current && !thread.IsCurrent(), "IsCurrent does not tell the thread's own thread");
        // A body that asks at once, before Start has returned: it sees its own handle every
        // time (a body that raced Start's store of the handle saw none now and then).
        int missed = 0;
        // The race is lost only now and then, so one round could pass by luck. A fresh own in each
        // round starts false, so a body that does not run counts as a miss.
        for (int round = 0; round < 300; ++round) {
            bool own = false;
            thread.Start([&thread, &own] { own = thread.IsCurrent() && thread.HasHandle(); });
            thread.Wait();
            missed += own ? 0 : 1;
        }
        Assert(7, missed == 0, ("a body that asked at once did not see its own thread in " + std::to_string(missed) +
                                " of 300 starts").c_str());
    }

    void CheckCriticalSection()
    {
        CriticalSection section;
        section.Enter();
        // If this succeeds the section is held twice, by Enter and by TryEnter, which is why two
        // Leave calls follow further down.
        Assert(10, section.TryEnter(), "the owning thread could not enter again");
        // Starts as true so that a body that never ran fails assertion 11 instead of passing it.
        bool otherGot = true;
        Thread other;
        // The body must use TryEnter: this thread holds the section while it waits for the other,
        // so a blocking Enter would deadlock.
        other.Start([&section, &otherGot] {
            otherGot = section.TryEnter();
            if (otherGot)
                section.Leave();
        });
        other.Wait();
        Assert(11, !otherGot, "another thread entered a held critical section");
        section.Leave();
        section.Leave();
        // otherGot is false by now, so this time the body has to set it to true; the same check
        // runs with the opposite expectation.
        other.Start([&section, &otherGot] {
            otherGot = section.TryEnter();
            if (otherGot)
                section.Leave();
        });
        other.Wait();
        Assert(12, otherGot, "the critical section stayed held after as many leaves as enters");

        // Two threads counting under the lock lose no count.
        long counter = 0;
        // An increment is a read, an add and a write. Without the lock two threads can read the
        // same value, and one of the two counts is lost. Both threads share the one counter
        // through the reference capture.
        auto count = [&section, &counter] {
            for (int i = 0; i < 100000; ++i) {
                section.Enter();
                ++counter;
                section.Leave();
            }
        };
        Thread a;
        Thread b;
        a.Start(count);
        b.Start(count);
        // Both threads must have ended before counter is read, as the final read takes no lock.
        a.Wait();
        b.Wait();
        Assert(13, counter == 200000, "counting under the critical section lost counts");
    }

    void CheckAutoEvent()
    {
        AutoEvent event;
        Assert(20, !event.Wait(1), "a fresh event was signalled");
        event.Set();
        // A wait of 0 only polls: it takes a signal that is already there and otherwise gives up
        // at once.
        Assert(21, event.Wait(0), "a set event did not end the wait");
        Assert(22, !event.Wait(1), "the event did not reset itself after one wait");
        event.Set();
        event.Reset();
        Assert(23, !event.Wait(1), "Reset did not take the signal back");

        // The clock starts before the setter, so its 30 ms lie inside the measured time
        // however late a busy machine lets this thread go on.
        Thread setter;
        uint64_t start = Clock::TickCount64();
        setter.Start([&event] {
            Clock::Sleep(30);
            event.Set();
        });
        // -1 means no time limit, so only the setter can end this wait.
        bool woke = event.Wait(-1);
        // Taken before the setter is waited for, so that the end of that thread is not counted.
        uint64_t took = Clock::TickCount64() - start;
        // The setter uses event by reference, so it must be finished before the event is used
        // again or goes out of scope.
        setter.Wait();
        Assert(24, woke && took >= 30 && took < 5000,
               ("an unlimited wait did not end when another thread set the event" + Took(took)).c_str());
        start = Clock::TickCount64();
        // The earlier wait used up the signal and nobody sets it again, so this one runs its full
        // time. Were 60 taken as seconds, 60000 ms would break the upper bound; taken as
        // microseconds, about 0 ms would break the lower one.
        event.Wait(60);
        took = Clock::TickCount64() - start;
        Assert(25, took >= 55 && took < 5000, ("a timed wait did not last its time" + Took(took)).c_str());
    }

    void CheckSharedMemory()
    {
        // The process identifier keeps two test runs at the same time from meeting in one block.
        std::string name = "plSyncTest_" + std::to_string(getpid());
        SharedMemory probe;
        Assert(30, !probe.Open(name) && !probe.IsValid(), "a block nobody made opened");
        bool created = false;
        Assert(31, !probe.Create(name, 0, created), "a block of length 0 was made");
        {
            SharedMemory first;
            SharedMemory second;
            Assert(32, first.Create(name, 12, created) && created && first.GetLength() == 12,
                   "the first Create did not make a block of 12 bytes");
            // Index 11 is the last of the 12 bytes.
            Assert(33, static_cast<unsigned char*>(first.GetData())[11] == 0, "a new block is not zero-filled");
            // The 100 asked for is ignored: the block exists already, so its length of 12 stands
            // and created turns false.
            Assert(34, second.Create(name, 100, created) && !created && second.GetLength() == 12,
                   "a second Create did not open the existing block with its own length");
            // The text is exactly 12 characters and is copied without its terminator, which would
            // land past the end of the block.
            std::memcpy(first.GetData(), "shared bytes", 12);
            Assert(35, std::memcmp(second.GetData(), "shared bytes", 12) == 0, "the two mappings do not share their bytes");
            first.Close();
            // second still holds the block after first has closed. probe must close again as well,
            // so that the end of this scope drops the last holder.
            Assert(36, probe.Open(name) && probe.GetLength() == 12, "the block went while another holder had it open");
            probe.Close();
        }
        Assert(37, !probe.Open(name), "the block outlived its last holder");
        Assert(38, probe.Create(name, 8, created) && created, "a block of a name used before was not made anew");
        probe.Close();
    }

    // Timed waits are checked against a lower bound they must reach and an upper bound of
    // seconds, loose enough for a heavily loaded machine that lets a woken thread wait, tight
    // enough to catch a wait taken in the wrong unit.
    void CheckClock()
    {
        uint64_t before = Clock::TickCount64();
        Clock::Sleep(50);
        uint64_t took = Clock::TickCount64() - before;
        Assert(40, took >= 50 && took < 5000, ("sleeping 50 ms did not take about 50 ms" + Took(took)).c_str());
        // The 32-bit reading lies between the low parts of the 64-bit readings around it;
        // the differences are taken modulo 2^32, as the counter wraps.
        uint32_t low = static_cast<uint32_t>(Clock::TickCount64());
        uint32_t counter = Clock::TickCount();
        uint32_t high = static_cast<uint32_t>(Clock::TickCount64());
        // Example of a wrap: low 4294967294, counter 1 and high 3 give differences of 3 and 5,
        // which pass, while comparing the plain values would fail.
        Assert(41, static_cast<uint32_t>(counter - low) <= static_cast<uint32_t>(high - low),
               "the 32-bit counter is not the low part of the 64-bit one");
        int64_t now = Clock::Now();
        Assert(42, now > 1600000000 && now - std::time(nullptr) <= 1, "Now is not the calendar time in seconds");
        // Both readings of the same second (a second may end between two readings).
        LocalTime local;
        LocalTime converted;
        // A try counts only if the second is the same before and after both conversions; otherwise
        // the two could fall on either side of midnight.
        for (int attempt = 0; attempt < 5; ++attempt) {
            int64_t second = Clock::Now();
            local = Clock::GetLocalTime();
            converted = Clock::ToLocalTime(second);
            if (Clock::Now() == second)
                break;
        }
        Assert(43, local.year == converted.year && local.month == converted.month && local.day == converted.day,
               "the local time of now and of the current second differ in the date");
        Assert(44, local.millisecond >= 0 && local.millisecond < 1000 && converted.millisecond == 0,
               "milliseconds are out of range");
    }

    void CheckLocalTime()
    {
        const char* saved = std::getenv("TZ");
        // Copied because the setenv calls below may overwrite the text that saved points to. After
        // that, saved only tells whether TZ was set at all.
        std::string savedZone = saved ? saved : "";
        // 5 March 2012, 09:04:07 UTC.
        const int64_t moment = 1330938247;
        setenv("TZ", "UTC", 1);
        // setenv only changes the environment; tzset makes the C library take the new zone over,
        // so each change is followed by one.
        tzset();
        LocalTime utc = Clock::ToLocalTime(moment);
        Assert(50, utc.year == 2012 && utc.month == 3 && utc.day == 5 && utc.hour == 9 && utc.minute == 4 && utc.second == 7,
               "the moment was not converted to its date and time in UTC");
        // Weekdays count from Sunday as 0, so 1 is Monday.
        Assert(51, utc.utcOffsetMinutes == 0 && utc.weekday == 1, "UTC has an offset or the weekday is wrong");
        // In a POSIX TZ text the number is what must be added to local time to reach UTC, so the
        // sign looks reversed: CET-1 is one hour east and 09:04 becomes 10:04, while EST5 below
        // gives 04:04.
        setenv("TZ", "CET-1", 1);
        tzset();
        LocalTime east = Clock::ToLocalTime(moment);
        Assert(52, east.hour == 10 && east.utcOffsetMinutes == 60, "one hour east of UTC did not give an offset of +60 minutes");
        setenv("TZ", "EST5", 1);
        tzset();
        LocalTime west = Clock::ToLocalTime(moment);
        Assert(53, west.hour == 4 && west.utcOffsetMinutes == -300, "five hours west of UTC did not give an offset of -300 minutes");
        // An unset TZ and an empty one mean different things, so an unset one is removed again
        // rather than set to an empty text.
        if (saved)
            setenv("TZ", savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

VEK_REGISTER_UTEST(plSyncTest);
