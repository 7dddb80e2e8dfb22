// The stopwatch: spans across the counter's wrap, elapsed time, delays and sleeps, laps.

#include "vekTimer.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"

#include <chrono>
#include <cstdint>

namespace
{
// The resolution of the stopwatch's millisecond counter.
const double kTick = 0.001;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

class vekTimerTest : public vekUTest
{
public:
    bool Run() override
    {
        TestSpan();
        TestElapsed();
        TestLaps();
        return HasPassed();
    }

private:
    void TestSpan()
    {
        struct Case
        {
            double from;
            double to;
            double expected;
        };
        const Case cases[] = {
            {10.0, 12.5, 2.5},
            {7.0, 7.0, 0.0},
            {4294967.0, 1.0, 1.296},      // the counter wrapped
            {4294967.295, 0.0, 0.001},    // one millisecond across the wrap
            {0.0, 4294967.295, 4294967.295},
        };
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("The span from %.3f to %.3f should be %.3f", c.from, c.to, c.expected);
            const double span = vekTimer::GetSpan(c.from, c.to);
            Assert(1, span >= 0.0 && span > c.expected - 1e-6 && span < c.expected + 1e-6, message);
        }
        const double now = vekTimer::Now();
        Assert(2, now >= 0.0 && now < 4294967.296, "The clock should read between 0 and the counter's wrap");
    }

    void TestElapsed()
    {
        for (int mode : {0, 1})
        {
            // Readings are bounded by a clock of their own started just before, and busy work
            // by the processor time it used: waiting for the processor on a busy machine
            // lengthens both alike.
            const auto before = std::chrono::steady_clock::now();
            vekTimer timer(mode);
            const double first = timer.GetElapsed();
            Assert(10, first >= 0.0 && first <= SecondsSince(before) + kTick,
                   "Elapsed right after the start should be close to 0");
            const vekUTestProcessorTimer busy;
            timer.Delay(0.2);
            const double delayed = timer.GetElapsed();
            Assert(11, delayed >= 0.2 && busy.GetElapsed() < 1.0, "Delay(0.2) should last 0.2 seconds");
            vekTimer::Sleep(100);
            const double slept = timer.GetElapsed() - delayed;
            Assert(12, slept >= 0.09 && slept < 1.0, "Sleep(100) should last about 0.1 seconds");
            const auto reset = std::chrono::steady_clock::now();
            timer.Reset();
            Assert(13, timer.GetElapsed() <= SecondsSince(reset) + kTick, "Reset should restart the stopwatch");
        }

        vekTimer timer;
        timer.Delay(1.05);
        int32_t hours = -1, minutes = -1, seconds = -1;
        const double elapsed = timer.GetElapsedHMS(hours, minutes, seconds);
        // 1.05 seconds give 0 hours, 0 minutes and 1 second, unless a busy machine kept the
        // test waiting longer: the parts are those of the seconds answered.
        const int64_t whole = static_cast<int64_t>(elapsed);
        Assert(14, elapsed >= 1.05 && hours == whole / 3600 && minutes == whole % 3600 / 60 && seconds == whole % 60,
               "GetElapsedHMS after 1.05 seconds should give 0 hours, 0 minutes, 1 second");
        vekTimer quick;
        const vekUTestProcessorTimer busy;
        quick.Delay(-1.0);
        Assert(15, busy.GetElapsed() < 0.05, "A negative delay should return at once");
    }

    void TestLaps()
    {
        vekTimer timer;
        for (int i = 0; i < 10; ++i)
            Assert(20, timer.GetLap(i) == 0.0, "A new timer should have empty laps");
        timer.Delay(0.02);
        Assert(21, timer.Lap(3) == 3, "Lap should answer its index");
        const double lap = timer.GetLap(3);
        Assert(22, lap >= 0.02 && lap <= timer.GetElapsed(), "The lap should hold the elapsed time when it was taken");
        Assert(23, timer.GetLap(2) == 0.0 && timer.GetLap(4) == 0.0, "Lap should store only its own slot");
        Assert(24, timer.Lap(10) == -1 && timer.Lap(-1) == -1, "A lap index outside 0 to 9 should be refused");
        Assert(25, timer.GetLap(10) == 0.0 && timer.GetLap(-1) == 0.0, "A lap outside 0 to 9 should read 0");
        timer.Lap(9);
        timer.Reset();
        Assert(26, timer.GetLap(3) == 0.0 && timer.GetLap(9) == 0.0, "Reset should clear the laps");
    }
};

VEK_REGISTER_UTEST(vekTimerTest);
