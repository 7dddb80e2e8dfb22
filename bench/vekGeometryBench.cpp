// Geometry value types beside the same loops on plain double[3] and double[16]:
// coordinate and vector arithmetic, matrix compose (product) and invert, and transforming
// one million points through a matrix.

#include "vekCoordinate.h"
#include "vekMatrix.h"
#include "vekString.h"
#include "vekVector.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// In Plain3 terms one array of this length takes 4,096 * 24 bytes = 96 KiB, against 24 MB for the
// cloud of CLOUD_COUNT points.
constexpr int ARITHMETIC_COUNT = 4096;
constexpr int CLOUD_COUNT = 1000000;

// Set has the signature SeededPoints calls on its element type, so one template fills these and
// the vek classes with identical numbers.
struct Plain3
{
    double v[3];

    void Set(double x, double y, double z)
    {
        v[0] = x;
        v[1] = y;
        v[2] = z;
    }
};

// Indexed by rows: element (r, c) is m[r * 4 + c], which puts the translation in m[3], m[7] and
// m[11].
struct Plain16
{
    double m[16];
};

// Depends only on its arguments, so both sides of a comparison start from the same data in every
// run. Values stay within -100 to 100. Callers pass first axes 0, 3 and 6 so that their arrays use
// different phases and do not coincide.
double Seed(int i, int axis)
{
    return std::sin(i * 0.37 + axis * 1.3) * 100.0;
}

// count points (or vectors) of the coordinates Seed(i, firstAxis) to Seed(i, firstAxis + 2).
template <class Point>
std::vector<Point> SeededPoints(int count, int firstAxis)
{
    std::vector<Point> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        points[i].Set(Seed(i, firstAxis), Seed(i, firstAxis + 1), Seed(i, firstAxis + 2));
    return points;
}

// Three non-zero angles and a non-zero shift, so no case works on a trivial matrix. The plain
// cases take their numbers from here through PlainOf, which keeps both sides on the same
// transform.
vekMatrix SampleMatrix()
{
    vekMatrix m;
    m.SetUnit();
    m.Compose(0.3, -0.4, 0.5, "XYZ");
    m.SetTranslation(10, -20, 30);
    return m;
}

Plain16 PlainOf(const vekMatrix& m)
{
    Plain16 p;
    m.GetArray16(p.m);
    return p;
}

// Coordinates: c = (c + d) * 0.5 - e, then the distance to d.
void CoordinateArithmetic(benchmark::State& state)
{
    // Updated in place and not refilled between iterations. The values stay bounded however long
    // the run: c = c / 2 + d / 2 - e halves the distance to the fixed point d - 2e each time, and
    // that point's coordinates are within 300 of zero.
    std::vector<vekCoordinate> c = SeededPoints<vekCoordinate>(ARITHMETIC_COUNT, 0);
    const std::vector<vekCoordinate> d = SeededPoints<vekCoordinate>(ARITHMETIC_COUNT, 3);
    const std::vector<vekCoordinate> e = SeededPoints<vekCoordinate>(ARITHMETIC_COUNT, 6);
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < ARITHMETIC_COUNT; ++i)
        {
            c[i].Add(d[i]);
            c[i].Scale(0.5);
            c[i].Subtract(e[i]);
            sum += c[i].Distance(d[i]);
        }
        // The sum is otherwise unused; handing it over keeps the compiler from dropping the
        // distance work.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ARITHMETIC_COUNT);
}
BENCHMARK(CoordinateArithmetic);

void PlainCoordinateArithmetic(benchmark::State& state)
{
    std::vector<Plain3> c = SeededPoints<Plain3>(ARITHMETIC_COUNT, 0);
    const std::vector<Plain3> d = SeededPoints<Plain3>(ARITHMETIC_COUNT, 3);
    const std::vector<Plain3> e = SeededPoints<Plain3>(ARITHMETIC_COUNT, 6);
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < ARITHMETIC_COUNT; ++i)
        {
            double squares = 0.0;
            for (int a = 0; a < 3; ++a)
            {
                // The Add, Scale and Subtract of CoordinateArithmetic in one expression per
                // component. The distance is then taken from the new value, so the update has to
                // come first.
                c[i].v[a] = (c[i].v[a] + d[i].v[a]) * 0.5 - e[i].v[a];
                const double delta = c[i].v[a] - d[i].v[a];
                squares += delta * delta;
            }
            sum += std::sqrt(squares);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ARITHMETIC_COUNT);
}
BENCHMARK(PlainCoordinateArithmetic);

// Vectors: the normalised cross product and the dot product with a third vector.
void VectorArithmetic(benchmark::State& state)
{
    const std::vector<vekVector> a = SeededPoints<vekVector>(ARITHMETIC_COUNT, 0);
    const std::vector<vekVector> b = SeededPoints<vekVector>(ARITHMETIC_COUNT, 3);
    std::vector<vekVector> out(ARITHMETIC_COUNT);
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < ARITHMETIC_COUNT; ++i)
        {
            a[i].CrossProduct(b[i], out[i]);
            sum += out[i].Dot(a[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ARITHMETIC_COUNT);
}
BENCHMARK(VectorArithmetic);

void PlainVectorArithmetic(benchmark::State& state)
{
    const std::vector<Plain3> a = SeededPoints<Plain3>(ARITHMETIC_COUNT, 0);
    const std::vector<Plain3> b = SeededPoints<Plain3>(ARITHMETIC_COUNT, 3);
    std::vector<Plain3> out(ARITHMETIC_COUNT);
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < ARITHMETIC_COUNT; ++i)
        {
            const double* p = a[i].v;
            const double* q = b[i].v;
            double* r = out[i].v;
            r[0] = p[1] * q[2] - p[2] * q[1];
            r[1] = p[2] * q[0] - p[0] * q[2];
            r[2] = p[0] * q[1] - p[1] * q[0];
            const double length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
            // Parallel or zero vectors give a cross product of length 0; the test leaves such a
            // result as it is instead of dividing by zero.
            if (length > 1e-9)
            {
                r[0] /= length;
                r[1] /= length;
                r[2] /= length;
            }
            // The dot product is taken with p, one of the two factors, so each term is zero apart
            // from rounding. The sum is there to make the result used, not to be checked.
            sum += r[0] * p[0] + r[1] * p[1] + r[2] * p[2];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ARITHMETIC_COUNT);
}
BENCHMARK(PlainVectorArithmetic);

// Composing two transforms: this = other * this.
void MatrixCompose(benchmark::State& state)
{
    vekMatrix step = SampleMatrix();
    vekMatrix m;
    m.SetUnit();
    for (auto _ : state)
    {
        // The operand is read afresh each time, as for a product of varying transforms.
        benchmark::DoNotOptimize(step);
        // The product goes back into m, so each iteration needs the result of the one before: the
        // time is that of a chain of dependent products.
        m.PreMultiply(step);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(MatrixCompose);

void PlainMatrixCompose(benchmark::State& state)
{
    Plain16 step = PlainOf(SampleMatrix());
    Plain16 m = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(step);
        // The product needs a buffer of its own, because m is read until the last row is done.
        // Written straight into m, row 0 would replace m[0] to m[3] before rows 1 to 3 had used
        // them.
        double result[16];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                result[r * 4 + c] = step.m[r * 4] * m.m[c] + step.m[r * 4 + 1] * m.m[4 + c] +
                                    step.m[r * 4 + 2] * m.m[8 + c] + step.m[r * 4 + 3] * m.m[12 + c];
        for (int n = 0; n < 16; ++n)
            m.m[n] = result[n];
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(PlainMatrixCompose);

// Building the rotation from three angles and an axis order.
void MatrixComposeAngles(benchmark::State& state)
{
    vekMatrix m;
    // Built once outside the loop, so making the string is not part of the measured time.
    const vekString order("XYZ");
    double angle = 0.0;
    for (auto _ : state)
    {
        m.SetUnit();
        m.Compose(angle, 0.2, -0.3, order);
        // A slightly different angle each time, so the rotation cannot be computed once and
        // reused.
        angle += 1e-6;
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(MatrixComposeAngles);

void MatrixInvert(benchmark::State& state)
{
    vekMatrix m = SampleMatrix();
    for (auto _ : state)
    {
        // The matrix is both object and argument, so each iteration works on what the previous one
        // left.
        m.InvertRotation(m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(MatrixInvert);

void PlainMatrixInvert(benchmark::State& state)
{
    Plain16 p = PlainOf(SampleMatrix());
    for (auto _ : state)
    {
        double* m = p.m;
        // Determinant of the upper left 3 x 3 block, 1 for a rotation up to rounding. When it is
        // within 1e-8 of zero the block is left unchanged.
        const double det = m[0] * m[5] * m[10] + m[1] * m[6] * m[8] + m[2] * m[4] * m[9] - m[2] * m[5] * m[8] -
                           m[1] * m[4] * m[10] - m[0] * m[6] * m[9];
        if (std::fabs(det) > 1e-8)
        {
            // All nine entries are finished before any is stored, as each needs several old ones.
            // They are packed by threes, so inverse[5] (row 1, column 2) goes to m[6]; m[3], m[7],
            // m[11] and the last row are not touched.
            const double inverse[9] = {
                (m[5] * m[10] - m[6] * m[9]) / det, (m[2] * m[9] - m[1] * m[10]) / det,
                (m[1] * m[6] - m[2] * m[5]) / det,  (m[6] * m[8] - m[4] * m[10]) / det,
                (m[0] * m[10] - m[2] * m[8]) / det, (m[2] * m[4] - m[0] * m[6]) / det,
                (m[4] * m[9] - m[5] * m[8]) / det,  (m[1] * m[8] - m[0] * m[9]) / det,
                (m[0] * m[5] - m[1] * m[4]) / det,
            };
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    m[r * 4 + c] = inverse[r * 3 + c];
        }
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(PlainMatrixInvert);

// Transforming count points through a matrix: a million, for the memory traffic, and few
// enough to stay in the cache, where the arithmetic rather than the memory traffic decides.
void TransformPoints(benchmark::State& state, int count)
{
    const vekMatrix m = SampleMatrix();
    // Transformed in place and not refilled, so the passes add up. The rotation keeps lengths, so
    // one pass changes a point's distance from the origin by at most the length of the shift,
    // sqrt(1400) or about 37.4.
    std::vector<vekCoordinate> cloud = SeededPoints<vekCoordinate>(count, 0);
    for (auto _ : state)
    {
        for (vekCoordinate& point : cloud)
            m.TransformPoint(point);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void PlainTransformPoints(benchmark::State& state, int count)
{
    const Plain16 p = PlainOf(SampleMatrix());
    std::vector<Plain3> cloud = SeededPoints<Plain3>(count, 0);
    for (auto _ : state)
    {
        const double* m = p.m;
        for (Plain3& point : cloud)
        {
            // Copied first because the point is overwritten: rows 1 and 2 still need the old x
            // after v[0] has been set.
            const double x = point.v[0], y = point.v[1], z = point.v[2];
            point.v[0] = m[0] * x + m[1] * y + m[2] * z + m[3];
            point.v[1] = m[4] * x + m[5] * y + m[6] * z + m[7];
            point.v[2] = m[8] * x + m[9] * y + m[10] * z + m[11];
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// BENCHMARK registers a function that takes only the state, so the count is bound in a small
// wrapper; the cached case runs the same code with another count.
void TransformMillionPoints(benchmark::State& state)
{
    TransformPoints(state, CLOUD_COUNT);
}
BENCHMARK(TransformMillionPoints)->Unit(benchmark::kMillisecond);

void PlainTransformMillionPoints(benchmark::State& state)
{
    PlainTransformPoints(state, CLOUD_COUNT);
}
BENCHMARK(PlainTransformMillionPoints)->Unit(benchmark::kMillisecond);

void TransformCachedPoints(benchmark::State& state)
{
    TransformPoints(state, ARITHMETIC_COUNT);
}
BENCHMARK(TransformCachedPoints);

void PlainTransformCachedPoints(benchmark::State& state)
{
    PlainTransformPoints(state, ARITHMETIC_COUNT);
}
BENCHMARK(PlainTransformCachedPoints);

} // namespace
