#include "vekBenchmark.h"

#include <chrono>

static double s_factor = -1.0;

// The fixed loop; volatile keeps the compiler from folding it away.
static double MeasureLoopSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    volatile double sum = 0.0;
    for (int i = 1; i < 627000; ++i)
    {
        double step = 0.0;
        for (int k = 100; k >= 1; --k)
            step += static_cast<double>(i) * k;
        sum = sum + step;
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

vekBenchmark::vekBenchmark()
{
    if (s_factor != -1.0)
        return;
    const double seconds = MeasureLoopSeconds();
    double factor = seconds > 0.0 ? 0.72 / seconds : 1.0;
    if (factor > 1.0)
        factor = 1.0 + (factor - 1.0) / 2.0;
    s_factor = factor;
}

vekBenchmark::~vekBenchmark() = default;

double vekBenchmark::GetFactor()
{
    return s_factor;
}
