// Points generated on arcs, helices and cone grids by the feature classes, beside a plain
// loop of the same formulas writing six doubles a point into a std::vector. Each run makes
// 10,000,000 points in batches of 10,000, the list emptied (its storage kept) before each
// batch; items per second are points per second.

#include "vekArc.h"
#include "vekCoordinate.h"
#include "vekVPointCO.h"
#include "vekVector.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// BATCH must divide TOTAL_POINTS and GRID_LINES must divide BATCH, because the cases report
// TOTAL_POINTS whatever they really made. Here 10,000,000 / 10,000 gives 1,000 batches, and a cone
// batch of 100 lines with 100 points each is again 10,000.
constexpr int TOTAL_POINTS = 10000000;
constexpr int BATCH = 10000;
constexpr int BATCHES = TOTAL_POINTS / BATCH;
constexpr int GRID_LINES = 100;
constexpr int GRID_POINTS_PER_LINE = BATCH / GRID_LINES;
constexpr double TWO_PI = 6.283185307179586;

struct PlainPoint
{
    double p[3];
    double v[3];
};

// The frame every case uses: centre (1, 2, 3), axis Z, direction X; u, v, a as unit arrays.
const double CENTRE[3] = {1.0, 2.0, 3.0};
// U, V and A are perpendicular unit vectors with U x V = A. The plain loops rely on this: U * cos
// + V * sin then has length 1 and no part along the axis.
const double U[3] = {1.0, 0.0, 0.0};
const double V[3] = {0.0, 1.0, 0.0};
const double A[3] = {0.0, 0.0, 1.0};

// Runs generate (arc) once per batch on an emptied list, BATCHES times per iteration.
template <class Generate>
void RunArcBatches(benchmark::State& state, vekArc& arc, Generate generate)
{
    for (auto _ : state)
    {
        for (int b = 0; b < BATCHES; ++b)
        {
            // Emptied inside the timed loop, so its cost counts; without it the list would grow by
            // BATCH points with each call.
            arc.GetPointList().Reset();
            generate(arc);
            benchmark::DoNotOptimize(arc.GetPointList().GetCount());
        }
    }
    // iterations() is a 64-bit count, so the product does not overflow an int, which 215
    // iterations of 10,000,000 would.
    state.SetItemsProcessed(state.iterations() * TOTAL_POINTS);
}

// Runs fill (points) once per batch on an emptied vector, BATCHES times per iteration.
template <class Fill>
void RunPlainBatches(benchmark::State& state, Fill fill)
{
    std::vector<PlainPoint> points;
    // Reserved once, outside the timing. clear() keeps the capacity, so push_back does not
    // reallocate as long as fill adds no more than BATCH points.
    points.reserve(BATCH);
    for (auto _ : state)
    {
        for (int b = 0; b < BATCHES; ++b)
        {
            points.clear();
            fill(points);
            benchmark::DoNotOptimize(points.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * TOTAL_POINTS);
}

void ArcPoints(benchmark::State& state)
{
    vekArc arc;
    arc.SetCenter(vekCoordinate(CENTRE[0], CENTRE[1], CENTRE[2]));
    arc.SetRadius(25.0);
    RunArcBatches(state, arc, [](vekArc& a) { a.GeneratePoints(BATCH); });
}
BENCHMARK(ArcPoints)->Unit(benchmark::kMillisecond);

void PlainArcPoints(benchmark::State& state)
{
    RunPlainBatches(state, [](std::vector<PlainPoint>& points) {
        const double radius = 25.0;
        // Divided by BATCH, not BATCH - 1: the circle is closed, so the last point stops one step
        // short of the first instead of repeating it.
        const double step = TWO_PI / BATCH;
        for (int i = 0; i < BATCH; ++i)
        {
            const double angle = i * step;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            PlainPoint point;
            for (int n = 0; n < 3; ++n)
            {
                const double radial = U[n] * c + V[n] * s;
                point.p[n] = CENTRE[n] + radial * radius;
                // The vector points inwards, to the centre: at angle 0 the point is (26, 2, 3) and
                // the vector (-1, 0, 0).
                point.v[n] = -radial;
            }
            points.push_back(point);
        }
    });
}
BENCHMARK(PlainArcPoints)->Unit(benchmark::kMillisecond);

void HelixPoints(benchmark::State& state)
{
    vekArc arc;
    const vekCoordinate centre(CENTRE[0], CENTRE[1], CENTRE[2]);
    const vekVector axis(0.0, 0.0, 1.0);
    const vekVector direction(1.0, 0.0, 0.0);
    // Capturing by reference is enough, since the lambda runs only inside this call, while centre,
    // axis and direction still exist.
    RunArcBatches(state, arc, [&](vekArc& a) {
        // The heights, radii and five turns are repeated as h0 to r1 and in angleStep of
        // PlainHelixPoints; change both together or the two cases stop being comparable.
        a.GenerateHelixPoints(centre, 0.0, 20.0, 30.0, 25.0, axis, direction, true, 0, 0.0, TWO_PI, 5.0, BATCH, false,
                              false);
    });
}
BENCHMARK(HelixPoints)->Unit(benchmark::kMillisecond);

void PlainHelixPoints(benchmark::State& state)
{
    RunPlainBatches(state, [](std::vector<PlainPoint>& points) {
        const double h0 = 0.0, r0 = 20.0, h1 = 30.0, r1 = 25.0;
        // An open curve has one interval fewer than points, so both ends are reached: i = 0 gives
        // height 30 and radius 25, i = 9,999 gives height 0 and radius 20. A double, to keep the
        // divisions below out of integer arithmetic.
        const double intervals = BATCH - 1;
        const double heightStep = (h1 - h0) / intervals;
        // Negative (-5 / 9,999) and added below, while heightStep is positive and subtracted; both
        // run from the (h1, r1) end to the (h0, r0) end.
        const double radiusStep = (r0 - r1) / intervals;
        const double angleStep = TWO_PI * 5.0 / intervals;
        const double slope = (r1 - r0) / (h1 - h0);
        for (int i = 0; i < BATCH; ++i)
        {
            const double height = h1 - i * heightStep;
            const double radius = r1 + i * radiusStep;
            const double angle = i * angleStep;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            PlainPoint point;
            double length = 0.0;
            for (int n = 0; n < 3; ++n)
            {
                const double radial = U[n] * c + V[n] * s;
                point.p[n] = CENTRE[n] + A[n] * height + radial * radius;
                // Perpendicular to the cone's side, which runs along radial * 5 + A * 30: with
                // slope 5 / 30 the dot product is 5 - 30 / 6 = 0. The minus sign turns it inwards.
                // Its length is sqrt(1 + 1/36), about 1.014, hence the normalising below.
                point.v[n] = -(radial - A[n] * slope);
                length += point.v[n] * point.v[n];
            }
            length = std::sqrt(length);
            for (double& component : point.v)
                component /= length;
            points.push_back(point);
        }
    });
}
BENCHMARK(PlainHelixPoints)->Unit(benchmark::kMillisecond);

void ConeGridPoints(benchmark::State& state)
{
    vekArc arc;
    const vekCoordinate centre(CENTRE[0], CENTRE[1], CENTRE[2]);
    const vekVector axis(0.0, 0.0, 1.0);
    const vekVector direction(1.0, 0.0, 0.0);
    RunArcBatches(state, arc, [&](vekArc& a) {
        a.GenerateConeGrid(centre, -10.0, 30.0, 10.0, 20.0, axis, direction, true, 1, 0.0, TWO_PI, GRID_LINES,
                           GRID_POINTS_PER_LINE);
    });
}
BENCHMARK(ConeGridPoints)->Unit(benchmark::kMillisecond);

void PlainConeGridPoints(benchmark::State& state)
{
    RunPlainBatches(state, [](std::vector<PlainPoint>& points) {
        const double hb = -10.0, rb = 30.0, ht = 10.0, rt = 20.0;
        const double angleStep = TWO_PI / GRID_LINES;
        // (20 - 30) / (10 + 10) = -0.5, so the normal is radial + 0.5 * A before scaling. Unlike
        // the helix's vector it is not negated and points outwards.
        const double slope = (rt - rb) / (ht - hb);
        const double intervals = GRID_POINTS_PER_LINE - 1;
        for (int j = 0; j < GRID_LINES; ++j)
        {
            const double angle = j * angleStep;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            double top[3];
            double bottom[3];
            double normal[3];
            double length = 0.0;
            for (int n = 0; n < 3; ++n)
            {
                const double radial = U[n] * c + V[n] * s;
                top[n] = CENTRE[n] + A[n] * ht + radial * rt;
                bottom[n] = CENTRE[n] + A[n] * hb + radial * rb;
                normal[n] = radial - A[n] * slope;
                length += normal[n] * normal[n];
            }
            length = std::sqrt(length);
            // Even lines run from top to bottom and odd ones back up, so each line starts at the
            // end where the one before stopped.
            const double* from = (j % 2 == 0) ? top : bottom;
            const double* to = (j % 2 == 0) ? bottom : top;
            for (int k = 0; k < GRID_POINTS_PER_LINE; ++k)
            {
                const double t = k / intervals;
                PlainPoint point;
                for (int n = 0; n < 3; ++n)
                {
                    point.p[n] = from[n] + (to[n] - from[n]) * t;
                    point.v[n] = normal[n] / length;
                }
                points.push_back(point);
            }
        }
    });
}
BENCHMARK(PlainConeGridPoints)->Unit(benchmark::kMillisecond);

} // namespace
