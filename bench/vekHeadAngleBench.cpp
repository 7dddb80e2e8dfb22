// One million head-angle solutions: head angles to a stylus vector and back through the
// head-angle calculator, with the rounding to the head's steps, beside the same round trip
// in closed form on plain doubles. Each run reports solutions per second and the largest
// round-trip error in degrees (goal: below 1e-9 for a head that is not indexed).

#include "vekCyclicRange.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadAngleInfo.h"
#include "vekHeadGeometry.h"
#include "vekHeadOrientation.h"
#include "vekMeasMethodParams.h"
#include "vekVector.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int SOLUTIONS = 1000000;
constexpr double RADIANS = 0.017453292519943295;
constexpr double DEGREES = 57.29577951308232;

struct Angles
{
    double a;
    double b;
};

// A from 0.5 to 119.5 (B is undefined at A 0), B over the whole turn; on the indexed head
// both are multiples of the rounding step.
std::vector<Angles> Requests(double step)
{
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> a(0.5, 119.5);
    std::uniform_real_distribution<double> b(-179.999, 179.999);
    std::vector<Angles> angles(SOLUTIONS);
    for (Angles& angle : angles)
    {
        angle.a = a(random);
        angle.b = b(random);
        if (step > 0.0)
        {
            angle.a = step * std::floor(angle.a / step + 0.5);
            angle.b = step * std::floor(angle.b / step + 0.5);
        }
    }
    return angles;
}

double AngleError(const Angles& wanted, double a, double b)
{
    const double db = vekCyclicRange(-180.0, 180.0).ConvertToRangeEXCL(wanted.b - b);
    return std::max(std::fabs(wanted.a - a), std::fabs(db));
}

void RoundTrip(benchmark::State& state, bool indexed)
{
    const double step = indexed ? 0.0001 : 0.0;
    vekHeadAngleInfo limits(true);
    limits.SetA(-5.0, 120.0, 2.5, step, "A");
    limits.SetB(-180.0, 180.0, 2.5, step, "B");
    limits.SetIndexed(indexed);
    vekHeadAngleCalculator calculator(
        vekHeadGeometry(limits, 250.0),
        vekMeasMethodParamsPTR(new vekMeasMethodParams(false, 3.0, vekAngle(0, 1.0), vekAngle(0, 30.0), vekAngle(0, 5.0))));
    const std::vector<Angles> requests = Requests(step);
    double largest = 0.0;
    int refused = 0;
    for (auto _ : state)
    {
        vekHeadOrientation orientation;
        vekVector stylus;
        for (const Angles& wanted : requests)
        {
            calculator.StylusVectorFromHeadAngles(wanted.a, wanted.b, stylus);
            if (!calculator.HeadAnglesFromStylusVector(stylus, orientation))
                ++refused;
            largest = std::max(largest, AngleError(wanted, orientation.GetA(), orientation.GetB()));
        }
        benchmark::DoNotOptimize(largest);
    }
    state.counters["solutions_per_s"] = benchmark::Counter(SOLUTIONS, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["max_error_deg"] = largest;
    state.counters["refused"] = refused;
}

// The same round trip in closed form for the default head mount: T = (sin A sin B,
// -sin A cos B, -cos A) and back with acos and atan2.
void ClosedForm(benchmark::State& state)
{
    const std::vector<Angles> requests = Requests(0.0);
    double largest = 0.0;
    for (auto _ : state)
    {
        for (const Angles& wanted : requests)
        {
            const double sa = std::sin(wanted.a * RADIANS);
            const double x = sa * std::sin(wanted.b * RADIANS);
            const double y = -sa * std::cos(wanted.b * RADIANS);
            const double z = -std::cos(wanted.a * RADIANS);
            const double a = std::acos(-z) * DEGREES;
            const double b = std::atan2(x, -y) * DEGREES;
            largest = std::max(largest, AngleError(wanted, a, b));
        }
        benchmark::DoNotOptimize(largest);
    }
    state.counters["solutions_per_s"] = benchmark::Counter(SOLUTIONS, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["max_error_deg"] = largest;
}

void BM_HeadAngleRoundTripContinuous(benchmark::State& state)
{
    RoundTrip(state, false);
}

void BM_HeadAngleRoundTripIndexed(benchmark::State& state)
{
    RoundTrip(state, true);
}

void BM_ClosedFormRoundTrip(benchmark::State& state)
{
    ClosedForm(state);
}

} // namespace

BENCHMARK(BM_HeadAngleRoundTripContinuous)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadAngleRoundTripIndexed)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosedFormRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);
