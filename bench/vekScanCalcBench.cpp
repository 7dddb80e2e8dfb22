// The weave scan calculation over 10,000,000 points handed to a handler that only counts
// them, beside a plain loop that evaluates the same sine-based weave; points per second in
// the items rate, peak resident set size (MB) as a counter.

#include "vekMove.h"
#include "vekPositionHandler.h"
#include "vekScanCalc.h"
#include "vekSurfaceProfileCO.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>

namespace {
const long long POINTS = 10000000;

class CountingHandler : public vekPositionHandler
{
public:
    void AddScanMove(const vekSurfaceProfileSection&) override { ++m_count; }
    long long m_count = 0;
};

double PeakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Two sections far enough apart for POINTS points at a fifth of the weave length each.
vekSurfaceProfileCO Profile()
{
    vekSurfaceProfileCO profile;
    for (double x : {0.0, POINTS * 20.0})
    {
        vekSurfaceProfileSection section(vekMove(vekMove::TOUCH_SCAN_POINT, vekCoordinate(x, 0.0, 0.0)), 50.0, 10.0);
        section.SetWeaveLength(100.0);
        section.SetPointPitch(10.0);
        profile.Add(section);
    }
    return profile;
}

void BM_ScanCalcWeave(benchmark::State& state)
{
    const vekSurfaceProfileCO profile = Profile();
    long long points = 0;
    for (auto _ : state)
    {
        vekScanCalc calc(profile, vekScanCalc::CENTRE_NEGATIVE, false, false, 0.0);
        CountingHandler handler;
        calc.SetHandler(&handler);
        calc.Calculate();
        points += handler.m_count;
        benchmark::DoNotOptimize(handler.m_count);
    }
    state.SetItemsProcessed(points);
    state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_ScanCalcWeave)->Unit(benchmark::kMillisecond)->Iterations(1);

// The baseline: the weave's two sines per point in a plain loop.
void BM_PlainWeaveLoop(benchmark::State& state)
{
    long long points = 0;
    for (auto _ : state)
    {
        double sum = 0.0;
        for (long long i = 0; i < POINTS; ++i)
        {
            const double d = i * 20.0;
            sum += std::sin((90.0 * d / 50.0 + 180.0) * M_PI / 180.0) * 25.0 +
                   std::sin((90.0 * d / 25.0 + 270.0) * M_PI / 180.0) * 5.0;
        }
        benchmark::DoNotOptimize(sum);
        points += POINTS;
    }
    state.SetItemsProcessed(points);
    state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_PlainWeaveLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
