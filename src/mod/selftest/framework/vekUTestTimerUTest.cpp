// The machine speed factor and the scaled stopwatch.

#include "vekUTestTimer.h"
#include "vekUTest.h"

#include <cmath>

namespace
{
// Where the loop's results go, so that the loop is really run.
volatile double s_sink = 0.0;

void SquareRoots(double from)
{
    double sum = 0.0;
    for (double value = from; value < 1000000.0; value += 1.0)
        sum += std::sqrt(value);
    s_sink = sum;
}

// Other work on the machine can only slow a run down: the loop is timed a few times and
// the fastest run is the loop's own time. Each run is read from its own stopwatch, raw or
// scaled.
double FastestRun(double from, bool scaled)
{
    const int runs = 3;
    double fastest = 0.0;
    for (int run = 0; run < runs; ++run)
    {
        vekUTestTimer timer(0);
        SquareRoots(from);
        const double seconds = scaled ? timer.GetScaledElapsed() : timer.GetElapsed();
        fastest = run == 0 || seconds < fastest ? seconds : fastest;
    }
    return fastest;
}
} // namespace

class vekUTestTimerUTest : public vekUTest
{
public:
    bool Run() override
    {
        const double factor = ComputeMachineSpeedFactor();
        vekString note;
        note.Format("This machine is %f times as fast as the reference machine", factor);
        AddNote(note);

        const double elapsed = FastestRun(24.896, false);
        const double factored = elapsed * GetMachineSpeedFactor();
        vekString message;
        message.Format("Test took %fs, factored time is %fs, should have been < %fs", elapsed, factored, 0.5);
        Assert(1, factored < 0.5, message);

        const double scaled = FastestRun(4.546, true);
        message.Format("Factored time is %fs, should have been < %fs", scaled, 4.5);
        Assert(2, scaled < 4.5, message);

        CheckFactorOfLoopTime();
        return HasPassed();
    }

private:
    void CheckFactorOfLoopTime()
    {
        struct Case
        {
            double seconds;
            double factor;
        };
        // Faster than the reference is moved halfway towards 1; slower is kept.
        static const Case cases[] = {{1.0, 1.0}, {0.5, 1.5}, {0.25, 2.5}, {2.0, 0.5}, {4.0, 0.25}};
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("A loop of %.2fs must give the factor %.2f, not %f", c.seconds, c.factor,
                           MachineSpeedFactorOf(c.seconds));
            Assert(3, std::fabs(MachineSpeedFactorOf(c.seconds) - c.factor) < 1e-12, message);
        }
        Assert(4, GetMachineSpeedFactor() > 0.0, "The measured factor must be positive");
    }
};

VEK_REGISTER_UTEST(vekUTestTimerUTest);
