#include "vekBenchmark.h"

#include "vekTimer.h"

static double s_factor = -1.0;

// Where the loop's sum goes: a volatile store the compiler must make, so it must also
// compute the sum, one addition after the other (floating-point sums are not reordered).
static volatile double s_loopSink = 0.0;

// Seconds of the fixed loop: for i from 1 while below 627000, the products i * 100,
// i * 99, ... i * 1 added to one double.
static double MeasureLoopSeconds()
{
    vekTimer timer(1);
    double sum = 0.0;
    for (int i = 1; i < 627000; ++i)
    {
        const double value = static_cast<double>(i);
        for (int k = 100; k >= 1; --k)
            sum += value * k;
    }
    s_loopSink = sum;
    return timer.GetElapsed();
}

vekBenchmark::vekBenchmark()
{
    if (s_factor != -1.0)
        return;
    const double seconds = MeasureLoopSeconds();
    // A loop faster than the timer can see counts as one millisecond.
    double factor = 0.72 / (seconds > 0.0 ? seconds : 0.001);
    if (factor > 1.0)
        factor = 1.0 + (factor - 1.0) / 2.0;
    s_factor = factor;
}

vekBenchmark::~vekBenchmark() = default;

double vekBenchmark::GetFactor()
{
    return s_factor;
}
