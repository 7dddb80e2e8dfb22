// Best fits of 100, 1,000 and 10,000 measured surface points with all six degrees of freedom
// free, beside Eigen's SVD-based rigid fit (Kabsch) of the same point pairs. The measured
// points are the nominals carried by a known rigid motion (a turn of 8 degrees about a
// tilted axis and a shift), exactly (second argument 0) or with a deterministic scatter of
// up to 0.01 (second argument 1), when no rigid motion fits them exactly.
//
// Three views of the least-squares calculator: one solve on the errors at the start (the
// calculator's own work, the one to set beside Kabsch); its steps repeated with fresh
// errors until the system moves less than 1e-12 (at most 50); and the main fitter with it as
// the only sub-fitter. With scattered points the calculator weighs each error only along
// its own direction and the fitter keeps the system of the best figure of merit (the larger
// of the errors' spread and mean square), so neither settles on the Kabsch solution, which
// minimises the plain sum of squares; with exact points all three meet it. The simplex case
// runs one search with the fit tolerance 0, so it stops only at its iteration limit of 5000.
//
// Counters: "difference" is the largest distance between where the fitted system and the
// Kabsch solution put a measured point; "x_kabsch" the time per fit over the best time of
// the Kabsch fit, taken in the same run; "newton" the Newton iterations of one solve;
// "passes", "steps" and "iterations" the fitter's passes, the repeated steps and the
// simplex's iterations.

#include "vekCoordinateSystem.h"
#include "vekFitCompare.h"
#include "vekFitter.h"
#include "vekFittingParameters.h"
#include "vekFittingUTestData.h"
#include "vekLeastSquaresCalculator.h"
#include "vekMeasuredErrorCO.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredPoint.h"
#include "vekSimplexCalculator.h"
#include "vekVPointCO.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

struct PointPairs
{
    Eigen::Matrix3Xd nominal;
    Eigen::Matrix3Xd measured;
};

// Nominals, and measured points carried by the known motion plus a scatter.
void MakeData(const benchmark::State& state, vekMeasuredDataCO& data, PointPairs& pairs)
{
    const int n = static_cast<int>(state.range(0));
    const double scatter = 0.01 * static_cast<double>(state.range(1));
    vekVPointCO nominals;
    vekFittingUTestData::MakeNominals(n, nominals);
    vekCoordinateSystem known;
    vekFittingUTestData::MakeKnownSystem(known, vekVector(0.3, -0.5, 1.0), 8.0, vekCoordinate(2.5, -1.5, 4.0));
    pairs.nominal.resize(3, n);
    pairs.measured.resize(3, n);
    for (int k = 0; k < n; ++k)
    {
        const vekVPoint& nominal = nominals.Get(k);
        vekCoordinate touch(nominal.GetPoint());
        // Scatter: a fixed pseudo-random direction and size per point.
        const double s = scatter * std::sin(12.9898 * k + 78.233);
        touch.Set(touch.GetX() + s * std::cos(3.1 * k), touch.GetY() + s * std::sin(3.1 * k), touch.GetZ() + s * std::cos(1.7 * k));
        known.PointFromCsy(touch);
        vekVector normal(nominal.GetVector());
        known.VectorFromCsy(normal);
        data.AddClone(vekMeasSurfPt800(vekMeasuredPoint(touch, normal, 0.0, 0.0), nominal));
        pairs.nominal.col(k) = Eigen::Vector3d(nominal.GetPoint().GetX(), nominal.GetPoint().GetY(), nominal.GetPoint().GetZ());
        pairs.measured.col(k) = Eigen::Vector3d(touch.GetX(), touch.GetY(), touch.GetZ());
    }
    data.SetErrorMode(0);
}

// The rotation and translation that take the measured points onto the nominals with the
// least sum of squares.
void Kabsch(const PointPairs& pairs, Eigen::Matrix3d& rotation, Eigen::Vector3d& translation)
{
    const Eigen::Vector3d cp = pairs.nominal.rowwise().mean();
    const Eigen::Vector3d cq = pairs.measured.rowwise().mean();
    const Eigen::Matrix3d h = (pairs.measured.colwise() - cq) * (pairs.nominal.colwise() - cp).transpose();
    Eigen::JacobiSVD<Eigen::Matrix3d> svd(h, Eigen::ComputeFullU | Eigen::ComputeFullV);
    Eigen::Matrix3d d = Eigen::Matrix3d::Identity();
    d(2, 2) = (svd.matrixV() * svd.matrixU().transpose()).determinant() < 0.0 ? -1.0 : 1.0;
    rotation = svd.matrixV() * d * svd.matrixU().transpose();
    translation = cp - rotation * cq;
}

double BestKabschSeconds(const PointPairs& pairs)
{
    double best = 1e9;
    for (int run = 0; run < 20; ++run)
    {
        Eigen::Matrix3d rotation;
        Eigen::Vector3d translation;
        const auto start = std::chrono::steady_clock::now();
        Kabsch(pairs, rotation, translation);
        benchmark::DoNotOptimize(translation);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The largest distance between the fitted system's and Kabsch's image of a measured point.
double Difference(const vekCoordinateSystem& system, const PointPairs& pairs)
{
    Eigen::Matrix3d rotation;
    Eigen::Vector3d translation;
    Kabsch(pairs, rotation, translation);
    double largest = 0.0;
    for (int k = 0; k < pairs.measured.cols(); ++k)
    {
        vekCoordinate q(pairs.measured(0, k), pairs.measured(1, k), pairs.measured(2, k));
        system.PointToCsy(q);
        const Eigen::Vector3d expected = rotation * pairs.measured.col(k) + translation;
        largest = std::max(largest, (Eigen::Vector3d(q.GetX(), q.GetY(), q.GetZ()) - expected).norm());
    }
    return largest;
}

// One solve of the least-squares calculator on the errors at the identity system.
void LeastSquaresSolve(benchmark::State& state)
{
    vekFittingUTestFixture f;
    PointPairs pairs;
    MakeData(state, f.m_data, pairs);
    vekFitter& fitter = f.m_fitter;
    fitter.Evaluate(vekCoordinateSystem());
    vekMeasuredErrorCO errors;
    errors.SetFrom(*fitter.GetErrors());
    vekLeastSquaresCalculator step(fitter, 0);
    double before = 0.0;
    double after = 0.0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        step.SolveErrors(errors, 0.0001, before, after);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["newton"] = step.GetLastIterations();
    state.counters["before"] = before;
    state.counters["after"] = after;
    state.counters["x_kabsch"] = seconds / static_cast<double>(state.iterations()) / BestKabschSeconds(pairs);
}
BENCHMARK(LeastSquaresSolve)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Least-squares steps with fresh errors each time until the system moves less than 1e-12.
void LeastSquaresSteps(benchmark::State& state)
{
    vekFittingUTestFixture f;
    PointPairs pairs;
    MakeData(state, f.m_data, pairs);
    vekFitter& fitter = f.m_fitter;
    vekLeastSquaresCalculator step(fitter, 0);
    vekCoordinateSystem system;
    int steps = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        system.Reset();
        for (steps = 0; steps < 50; ++steps)
        {
            const vekCoordinateSystem previous(system);
            fitter.Evaluate(system);
            if (!step.Calculate(system) || vekFittingUTestData::SystemDistance(system, previous) < 1e-12)
                break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["steps"] = steps;
    state.counters["difference"] = Difference(system, pairs);
    state.counters["x_kabsch"] = seconds / static_cast<double>(state.iterations()) / BestKabschSeconds(pairs);
}
BENCHMARK(LeastSquaresSteps)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

void LeastSquaresFit(benchmark::State& state)
{
    vekFittingUTestFixture f;
    PointPairs pairs;
    MakeData(state, f.m_data, pairs);
    f.m_parameters.SetFitTolerance(1e-12);
    f.m_parameters.SetConvergenceTolerance(1e-12);
    vekFitter& fitter = f.m_fitter;
    fitter.AddSubFitter(3, 0);
    vekCoordinateSystem system;
    double figure = 0.0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        system.Reset();
        const auto start = std::chrono::steady_clock::now();
        fitter.Fit(system, figure);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["passes"] = fitter.GetIterations();
    state.counters["figure"] = figure;
    state.counters["difference"] = Difference(system, pairs);
    state.counters["x_kabsch"] = seconds / static_cast<double>(state.iterations()) / BestKabschSeconds(pairs);
}
BENCHMARK(LeastSquaresFit)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

void KabschFit(benchmark::State& state)
{
    vekMeasuredDataCO data;
    PointPairs pairs;
    MakeData(state, data, pairs);
    for (auto _ : state)
    {
        Eigen::Matrix3d rotation;
        Eigen::Vector3d translation;
        Kabsch(pairs, rotation, translation);
        benchmark::DoNotOptimize(translation);
    }
}
BENCHMARK(KabschFit)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// One simplex search over the six pose parameters to its iteration limit.
void SimplexToLimit(benchmark::State& state)
{
    vekFittingUTestFixture f;
    PointPairs pairs;
    MakeData(state, f.m_data, pairs);
    f.m_parameters.SetFitTolerance(0.0);
    vekFitter& fitter = f.m_fitter;
    vekSimplexCalculator simplex(fitter, 0);
    vekCoordinateSystem system;
    for (auto _ : state)
    {
        system.Reset();
        fitter.Evaluate(system);
        simplex.Calculate(system);
    }
    state.counters["iterations"] = simplex.GetIterations();
    state.counters["difference"] = Difference(system, pairs);
}
BENCHMARK(SimplexToLimit)->ArgsProduct({{100, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
