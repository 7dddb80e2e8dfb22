// The linear point filter thinning a stream of 10,000,000 points (a zigzag of 1,000-point
// legs), beside a plain loop that only computes each point's distance from the current line:
// points per second, and the process's peak resident size after the run (the filter keeps
// nothing per point, so the peak does not grow with the stream).

#include "vekCoordinate.h"
#include "vekPointFilterHandler.h"
#include "vekPointFilterLinear.h"
#include "vekVector.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

constexpr long long FILTER_POINTS = 10000000;

// VmHWM of /proc/self/status in kilobytes, 0 when unreadable.
double PeakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    }
    return 0.0;
}

vekCoordinate PointAt(long long n)
{
    const long long leg = n / 1000;
    const double along = static_cast<double>(n % 1000) * 0.01;
    return vekCoordinate(static_cast<double>(leg) * 10.0 + along, (leg % 2 == 0) ? along : 10.0 - along, 0.0);
}

class AcceptCountingHandler : public vekPointFilterHandler
{
public:
    void OnAccept(void*) override { ++m_accepted; }
    long long m_accepted = 0;
};

void BM_PointFilterLinear(benchmark::State& state)
{
    for (auto _ : state)
    {
        AcceptCountingHandler handler;
        vekPointFilterLinear filter(0.001);
        filter.SetHandler(&handler);
        for (long long n = 0; n < FILTER_POINTS; ++n)
            filter.Filter(PointAt(n), nullptr);
        filter.Finish();
        benchmark::DoNotOptimize(handler.m_accepted);
    }
    state.counters["points_per_s"] = benchmark::Counter(static_cast<double>(FILTER_POINTS) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
    state.counters["peak_rss_kB"] = PeakResidentKilobytes();
}

// Baseline: only the distance of each point from the line through the previous two.
void BM_DistanceFromLineOnly(benchmark::State& state)
{
    for (auto _ : state)
    {
        double sum = 0.0;
        vekCoordinate a = PointAt(0);
        vekCoordinate b = PointAt(1);
        for (long long n = 2; n < FILTER_POINTS; ++n)
        {
            const vekCoordinate p = PointAt(n);
            vekVector direction(a, b, true);
            vekCoordinate foot;
            sum += p.GetProjectionOntoLine(a, direction, foot);
            a = b;
            b = p;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["points_per_s"] = benchmark::Counter(static_cast<double>(FILTER_POINTS) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_DistanceFromLineOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PointFilterLinear)->Unit(benchmark::kMillisecond)->Iterations(1);
