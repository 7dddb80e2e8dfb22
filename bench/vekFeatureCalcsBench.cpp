// Circle, sphere and plane fits of 100 to 100,000 points by the feature calculations, beside
// a straightforward least-squares fit of the same model with Eigen: plane from the
// centroid's covariance, circle by the centred algebraic fit refined by Gauss-Newton steps
// until they move less than 1e-7, sphere from the normal equations of its algebraic form.
// The points lie exactly on the shapes, so both answers must agree within 1e-9; the largest
// difference seen is reported as the counter "difference".
//
// Both sides start from the same list of coordinates inside the timed loop: the feature
// calculations take their points through a point walk, and the Eigen fits convert them to
// a matrix, so each pays for reading its input. Each of our fits also runs its Eigen fit in
// turn on every iteration and reports the counter "x_eigen", its time over Eigen's: paired
// that closely, a change in the machine's load touches both sides alike.

#include "vekArc.h"
#include "vekFeatureCalcs.h"
#include "vekPlane.h"
#include "vekSphereNew.h"
#include "vekUTestPointWalk.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr double TWO_PI = 6.283185307179586;
const Eigen::Vector3d CENTRE(2.222, 3.333, 4.444);
const Eigen::Vector3d AXIS = Eigen::Vector3d(1.0, 2.0, 2.0).normalized();
constexpr double RADIUS = 12.345;


void InPlaneAxes(Eigen::Vector3d& u, Eigen::Vector3d& v)
{
    u = AXIS.unitOrthogonal();
    v = AXIS.cross(u);
}

std::vector<vekCoordinate> CirclePoints(int n)
{
    Eigen::Vector3d u;
    Eigen::Vector3d v;
    InPlaneAxes(u, v);
    std::vector<vekCoordinate> points;
    for (int i = 0; i < n; ++i)
    {
        const double angle = TWO_PI * i / n;
        const Eigen::Vector3d p = CENTRE + RADIUS * (std::cos(angle) * u + std::sin(angle) * v);
        points.emplace_back(p.x(), p.y(), p.z());
    }
    return points;
}

std::vector<vekCoordinate> SpherePoints(int n)
{
    std::vector<vekCoordinate> points;
    for (int i = 0; i < n; ++i)
    {
        const double z = 1.0 - 2.0 * (i + 0.5) / n;
        const double ring = std::sqrt(1.0 - z * z);
        const double angle = i * 2.399963229728653;
        points.emplace_back(CENTRE.x() + RADIUS * ring * std::cos(angle), CENTRE.y() + RADIUS * ring * std::sin(angle),
                            CENTRE.z() + RADIUS * z);
    }
    return points;
}

// Points on the plane through the centre with the normal AXIS, on a square grid.
std::vector<vekCoordinate> PlanePoints(int n)
{
    Eigen::Vector3d u;
    Eigen::Vector3d v;
    InPlaneAxes(u, v);
    const int side = std::max(2, static_cast<int>(std::sqrt(static_cast<double>(n))));
    std::vector<vekCoordinate> points;
    for (int i = 0; i < n; ++i)
    {
        const Eigen::Vector3d p = CENTRE + (i % side) * 0.7 * u + (i / side) * 1.3 * v;
        points.emplace_back(p.x(), p.y(), p.z());
    }
    return points;
}

Eigen::Matrix3Xd ToEigen(const std::vector<vekCoordinate>& points)
{
    Eigen::Matrix3Xd m(3, points.size());
    for (size_t i = 0; i < points.size(); ++i)
        m.col(static_cast<Eigen::Index>(i)) << points[i].GetX(), points[i].GetY(), points[i].GetZ();
    return m;
}

// Centroid and unit normal: the covariance's eigenvector of the smallest eigenvalue.
void EigenPlane(const Eigen::Matrix3Xd& points, Eigen::Vector3d& centroid, Eigen::Vector3d& normal)
{
    centroid = points.rowwise().mean();
    const Eigen::Matrix3Xd centred = points.colwise() - centroid;
    const Eigen::Matrix3d covariance = centred * centred.transpose();
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(covariance);
    normal = solver.eigenvectors().col(0);
}

void EigenCircle(const Eigen::Matrix3Xd& points, Eigen::Vector3d& centre, double& radius, Eigen::Vector3d& normal)
{
    Eigen::Vector3d centroid;
    EigenPlane(points, centroid, normal);
    const Eigen::Vector3d u = normal.unitOrthogonal();
    const Eigen::Vector3d v = normal.cross(u);
    Eigen::Matrix<double, 2, 3> frame;
    frame.row(0) = u.transpose();
    frame.row(1) = v.transpose();
    const Eigen::Matrix2Xd q = frame * (points.colwise() - centroid);
    // Centred algebraic fit: 2 (Sxx Sxy; Sxy Syy) c = (Sx rho, Sy rho).
    const Eigen::RowVectorXd rho = q.colwise().squaredNorm();
    const Eigen::Matrix2d moments = q * q.transpose();
    const Eigen::Vector2d right = q * rho.transpose();
    Eigen::Vector2d c = moments.ldlt().solve(right) / 2.0;
    double r = std::sqrt(c.squaredNorm() + rho.mean());
    const double n = static_cast<double>(points.cols());
    for (int step = 0; step < 100; ++step)
    {
        const Eigen::Matrix2Xd d = q.colwise() - c;
        const Eigen::RowVectorXd distance = d.colwise().norm();
        Eigen::Matrix3Xd jacobian(3, q.cols());
        jacobian.topRows(2) = -(d.array().rowwise() / distance.array()).matrix();
        jacobian.row(2).setConstant(-1.0);
        const Eigen::RowVectorXd residual = distance.array() - r;
        const Eigen::Matrix3d normalMatrix = jacobian * jacobian.transpose();
        const Eigen::Vector3d delta = normalMatrix.ldlt().solve(-(jacobian * residual.transpose()));
        c += delta.head<2>();
        r += delta(2);
        if (delta.head<2>().norm() < 1e-7 && std::fabs(delta(2)) < 1e-7)
            break;
        (void)n;
    }
    centre = centroid + frame.transpose() * c;
    radius = r;
}

void EigenSphere(const Eigen::Matrix3Xd& points, Eigen::Vector3d& centre, double& radius)
{
    const Eigen::Vector3d centroid = points.rowwise().mean();
    Eigen::MatrixX4d a(points.cols(), 4);
    a.leftCols(3) = (points.colwise() - centroid).transpose();
    a.col(3).setOnes();
    const Eigen::VectorXd b = -a.leftCols(3).rowwise().squaredNorm();
    const Eigen::Vector4d x = (a.transpose() * a).ldlt().solve(a.transpose() * b);
    centre = centroid - x.head<3>() / 2.0;
    radius = std::sqrt(x.head<3>().squaredNorm() / 4.0 - x(3));
}

// Runs ours and then the anchor on every iteration; the benchmark's time is ours alone.
template <class Ours, class Anchor>
void TimePaired(benchmark::State& state, Ours ours, Anchor anchor)
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0;
    double anchorSeconds = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        ours();
        const Clock::time_point middle = Clock::now();
        anchor();
        const Clock::time_point end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        oursSeconds += seconds;
        anchorSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    state.counters["x_eigen"] = anchorSeconds > 0.0 ? oursSeconds / anchorSeconds : 0.0;
}

double Difference(const vekCoordinate& p, const Eigen::Vector3d& q)
{
    return (Eigen::Vector3d(p.GetX(), p.GetY(), p.GetZ()) - q).norm();
}

void CircleFit(benchmark::State& state)
{
    const std::vector<vekCoordinate> points = CirclePoints(static_cast<int>(state.range(0)));
    vekUTestPointWalk walk(points);
    vekArc arc;
    Eigen::Vector3d centre;
    Eigen::Vector3d normal;
    double radius = 0;
    TimePaired(
        state, [&] { benchmark::DoNotOptimize(vekFeatureCalcs(walk).CalculateArc(arc)); },
        [&] {
            EigenCircle(ToEigen(points), centre, radius, normal);
            benchmark::DoNotOptimize(radius);
        });
    state.counters["difference"] = std::max(Difference(arc.GetCenter(), centre), std::fabs(arc.GetRadius() - radius));
}
BENCHMARK(CircleFit)->RangeMultiplier(10)->Range(100, 100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void EigenCircleFit(benchmark::State& state)
{
    const std::vector<vekCoordinate> points = CirclePoints(static_cast<int>(state.range(0)));
    Eigen::Vector3d centre;
    Eigen::Vector3d normal;
    double radius = 0;
    for (auto _ : state)
    {
        EigenCircle(ToEigen(points), centre, radius, normal);
        benchmark::DoNotOptimize(radius);
    }
}
BENCHMARK(EigenCircleFit)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

void SphereFit(benchmark::State& state)
{
    const std::vector<vekCoordinate> points = SpherePoints(static_cast<int>(state.range(0)));
    vekUTestPointWalk walk(points);
    vekSphereNew sphere;
    Eigen::Vector3d centre;
    double radius = 0;
    TimePaired(
        state, [&] { benchmark::DoNotOptimize(vekFeatureCalcs(walk).CalculateSphere(sphere)); },
        [&] {
            EigenSphere(ToEigen(points), centre, radius);
            benchmark::DoNotOptimize(radius);
        });
    state.counters["difference"] = std::max(Difference(sphere.GetCenter(), centre), std::fabs(sphere.GetRadius() - radius));
}
BENCHMARK(SphereFit)->RangeMultiplier(10)->Range(100, 100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void EigenSphereFit(benchmark::State& state)
{
    const std::vector<vekCoordinate> points = SpherePoints(static_cast<int>(state.range(0)));
    Eigen::Vector3d centre;
    double radius = 0;
    for (auto _ : state)
    {
        EigenSphere(ToEigen(points), centre, radius);
        benchmark::DoNotOptimize(radius);
    }
}
BENCHMARK(EigenSphereFit)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

void PlaneFit(benchmark::State& state)
{
    const std::vector<vekCoordinate> points = PlanePoints(static_cast<int>(state.range(0)));
    vekUTestPointWalk walk(points);
    vekPlane plane;
    Eigen::Vector3d centroid;
    Eigen::Vector3d normal;
    TimePaired(
        state, [&] { benchmark::DoNotOptimize(vekFeatureCalcs(walk).CalculatePlane(plane)); },
        [&] {
            EigenPlane(ToEigen(points), centroid, normal);
            benchmark::DoNotOptimize(normal);
        });
    const vekVector& n = plane.GetNormal();
    const double sense = n.GetI() * normal.x() + n.GetJ() * normal.y() + n.GetK() * normal.z() < 0 ? -1.0 : 1.0;
    state.counters["difference"] =
        std::max(Difference(plane.GetOrigin(), centroid),
                 (Eigen::Vector3d(n.GetI(), n.GetJ(), n.GetK()) - sense * normal).norm());
}
BENCHMARK(PlaneFit)->RangeMultiplier(10)->Range(100, 100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void EigenPlaneFit(benchmark::State& state)
{
    const std::vector<vekCoordinate> points = PlanePoints(static_cast<int>(state.range(0)));
    Eigen::Vector3d centroid;
    Eigen::Vector3d normal;
    for (auto _ : state)
    {
        EigenPlane(ToEigen(points), centroid, normal);
        benchmark::DoNotOptimize(normal);
    }
}
BENCHMARK(EigenPlaneFit)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

} // namespace
