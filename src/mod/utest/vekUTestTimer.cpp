#include "vekUTestTimer.h"

namespace
{
// -1 until measured.
double s_machineSpeedFactor = -1.0;

// Where the loop's sum goes: a store the compiler must make, so it must also compute the
// sum, one addition after the other.
volatile double s_loopSink = 0.0;

// The loop is timed a few times and the fastest run counts: other work on the machine can
// only slow a run down, never speed it up, so the fastest run is the machine's own speed.
const int kFactorRuns = 5;

double TimeFactorLoop()
{
    vekTimer timer(1);
    double sum = 0.0;
    for (int i = 1; i < 627000; ++i)
    {
        for (int k = 100; k >= 1; --k)
            sum += static_cast<double>(i * k);
    }
    s_loopSink = sum;
    return timer.GetElapsed();
}
} // namespace

vekUTestTimer::vekUTestTimer(int mode)
    : m_timer(mode)
{
}

vekUTestTimer::~vekUTestTimer() = default;

double vekUTestTimer::GetScaledElapsed() const
{
    // The reading first: when the factor still has to be measured, that time is not the
    // caller's.
    const double elapsed = m_timer.GetElapsed();
    return elapsed * GetMachineSpeedFactor();
}

double MachineSpeedFactorOf(double loopSeconds)
{
    const double factor = 1.0 / (loopSeconds > 0.0 ? loopSeconds : 0.001);
    return factor > 1.0 ? 1.0 + (factor - 1.0) * 0.5 : factor;
}

double ComputeMachineSpeedFactor()
{
    double fastest = TimeFactorLoop();
    for (int run = 1; run < kFactorRuns; ++run)
    {
        const double seconds = TimeFactorLoop();
        if (seconds < fastest)
            fastest = seconds;
    }
    s_machineSpeedFactor = MachineSpeedFactorOf(fastest);
    return s_machineSpeedFactor;
}

double GetMachineSpeedFactor()
{
    if (s_machineSpeedFactor == -1.0)
        return ComputeMachineSpeedFactor();
    return s_machineSpeedFactor;
}
