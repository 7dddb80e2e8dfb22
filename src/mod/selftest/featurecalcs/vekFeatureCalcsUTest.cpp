// Fits against known shapes: points generated on circles, spheres and planes (exactly, and
// with a known bounded noise) must give back the centre, radius and normal, within 1e-9 for
// exact points and within the noise otherwise. Too few points, degenerate point sets and
// points that are not numbers fail and leave the shape as it was; fits run on two threads at
// once give the same answers as one after the other.

#include "plThread.h"
#include "vekArc.h"
#include "vekFeatureCalcs.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMeasuredPointCOPointIT.h"
#include "vekPlane.h"
#include "vekSphereNew.h"
#include "vekUTest.h"
#include "vekUTestPointWalk.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double PI = 3.141592653589793;


// A unit vector u orthogonal to the unit axis a, and v = a x u.
void PlaneAxes(const double a[3], double u[3], double v[3])
{
    // The reference is the X axis unless the axis a lies close to it, in which case it is Y. This
    // keeps the part of the reference orthogonal to a long enough to normalise: with |a[0]| below
    // 0.9 its length stays above sqrt(1 - 0.81), about 0.44.
    const double reference[3] = {std::fabs(a[0]) < 0.9 ? 1.0 : 0.0, std::fabs(a[0]) < 0.9 ? 0.0 : 1.0, 0.0};
    // u = unit(reference - (reference . a) a)
    const double d = reference[0] * a[0] + reference[1] * a[1] + reference[2] * a[2];
    double length = 0;
    for (int i = 0; i < 3; ++i)
    {
        u[i] = reference[i] - d * a[i];
        length += u[i] * u[i];
    }
    length = std::sqrt(length);
    for (int i = 0; i < 3; ++i)
        u[i] /= length;
    // The cross product of two orthogonal unit vectors has length 1 already, so v needs no
    // normalising. For a = (0, 0, 1) the results are u = (1, 0, 0) and v = (0, 1, 0).
    v[0] = a[1] * u[2] - a[2] * u[1];
    v[1] = a[2] * u[0] - a[0] * u[2];
    v[2] = a[0] * u[1] - a[1] * u[0];
}

// n points on the circle (centre c, unit axis a, radius r) from angle 'from' over 'span',
// each moved radially by a noise in [-noise, noise].
std::vector<vekCoordinate> CirclePoints(const double c[3], const double a[3], double r, int n, double from, double span,
                                        double noise, unsigned seed)
{
    double u[3];
    double v[3];
    PlaneAxes(a, u, v);
    // The seed comes from the caller, so a run can be repeated with the same points.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> offset(-noise, noise);
    std::vector<vekCoordinate> points;
    for (int i = 0; i < n; ++i)
    {
        // The end of the span is left out, so a full circle does not give its first point twice.
        // Two points over PI lie at 0 and PI / 2 from the start, not at opposite ends.
        const double angle = from + span * i / n;
        // With a noise of 0 no random number is drawn, and the radius is exactly r.
        const double radius = r + (noise > 0 ? offset(random) : 0.0);
        points.emplace_back(c[0] + radius * (std::cos(angle) * u[0] + std::sin(angle) * v[0]),
                            c[1] + radius * (std::cos(angle) * u[1] + std::sin(angle) * v[1]),
                            c[2] + radius * (std::cos(angle) * u[2] + std::sin(angle) * v[2]));
    }
    return points;
}

// n points on the sphere spread by a spiral, each moved radially by a noise.
std::vector<vekCoordinate> SpherePoints(const double c[3], double r, int n, double noise, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> offset(-noise, noise);
    std::vector<vekCoordinate> points;
    for (int i = 0; i < n; ++i)
    {
        // The heights are the middles of n equal bands: 0.75, 0.25, -0.25 and -0.75 for n = 4.
        // They never reach 1 or -1, so no point falls on a pole, where the ring would shrink to
        // nothing.
        const double z = 1.0 - 2.0 * (i + 0.5) / n;
        const double ring = std::sqrt(1.0 - z * z);
        // Each point is turned by the same angle from the one before, which spreads successive
        // points around the axis instead of stacking them in one plane.
        const double angle = i * 2.399963229728653;
        const double radius = r + (noise > 0 ? offset(random) : 0.0);
        points.emplace_back(c[0] + radius * ring * std::cos(angle), c[1] + radius * ring * std::sin(angle),
                            c[2] + radius * z);
    }
    return points;
}

double Distance(const vekCoordinate& p, const double c[3])
{
    return std::sqrt((p.GetX() - c[0]) * (p.GetX() - c[0]) + (p.GetY() - c[1]) * (p.GetY() - c[1]) +
                     (p.GetZ() - c[2]) * (p.GetZ() - c[2]));
}

// |1 - |n . a||: 0 when the unit vectors are parallel either way.
double AxisError(const vekVector& n, const double a[3])
{
    // Only n is divided by its length; a has to be a unit vector already. A vector n of length 0
    // gives NaN, which fails the callers' "<=" tests, so an axis that was never set cannot pass
    // for a parallel one.
    const double length = n.GetLength();
    return std::fabs(1.0 - std::fabs((n.GetI() * a[0] + n.GetJ() * a[1] + n.GetK() * a[2]) / length));
}

} // namespace

// Each test builds its points with the helpers above or by hand, wraps them in a point walk, and
// hands the walk to vekFeatureCalcs, whose answer is measured with Distance() and AxisError(). The
// tests share no members and could run in another order. Their check numbers lie in separate
// ranges, such as 10 to 14 for exact arcs and 60 to 68 for spheres, so a new case has to stay
// within the gap of its test.
class vekFeatureCalcsUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCentroid();
        TestExactArcs();
        TestNoisyArcs();
        TestArcFailures();
        TestPlanes();
        TestSpheres();
        TestConcurrentFits();
        TestLinearSolver();
        return HasPassed();
    }

private:
    void TestCentroid()
    {
        const std::vector<vekCoordinate> points = {{1, 2, 3}, {3, 2, 1}, {2, 5, 2}};
        vekUTestPointWalk walk(points);
        const vekFeatureCalcs calcs(walk);
        vekCoordinate centroid;
        // The coordinate sums are 6, 9 and 6, so dividing by the three points is exact and the
        // result can be compared without a tolerance.
        Assert(1, calcs.CalculateCentroid(centroid) && centroid == vekCoordinate(2, 3, 2), "The centroid should be (2, 3, 2)");
        const std::vector<vekCoordinate> none;
        vekUTestPointWalk empty(none);
        const vekFeatureCalcs nothing(empty);
        // The output starts with values that cannot be mistaken for a reset one. A centroid that
        // fails sets it back to a default coordinate, unlike the arc, plane and sphere fits, which
        // must leave their output alone.
        centroid.Set(9, 9, 9);
        Assert(2, !nothing.CalculateCentroid(centroid) && centroid == vekCoordinate(), "No points should give no centroid");

        vekMeasuredPointCO measured;
        for (const vekCoordinate& p : points)
            measured.AddCopy(vekMeasuredPoint(p, vekCoordinate(), 1.0));
        // The same three points now arrive through another kind of iterator, so the calculation is
        // shown not to depend on where its points come from.
        vekMeasuredPointCOPointIT touches(measured);
        const vekFeatureCalcs fromMeasured(touches);
        Assert(3, fromMeasured.CalculateCentroid(centroid) && centroid == vekCoordinate(2, 3, 2),
               "The touch points of measured points should give the same centroid");
    }

    // Points exactly on arcs of several sizes, positions, axes and spans: centre, radius and
    // axis within 1e-9.
    void TestExactArcs()
    {
        // A case is a circle with centre c, unit axis a and radius r, sampled by n points over the
        // angle span. PlaneAxes() takes the axis as it is, so one that is not of length 1 would
        // give points off the intended circle.
        struct Case
        {
            double c[3];
            double a[3];
            double r;
            int n;
            double span;
        };
        const double s = 1 / std::sqrt(3.0);
        // The cases include three points, the least that fix a circle, and a short piece of 60
        // degrees on a radius of 250, where small errors in the points move the centre most.
        const Case cases[] = {
            {{2.222, 3.333, 4.444}, {0, 0, 1}, 12.345, 5, 2 * PI}, {{2.222, 3.333, 4.444}, {s, s, s}, 12.345, 5, 2 * PI},
            {{-100, 50, 7}, {0, 1, 0}, 3.5, 3, PI},                {{0, 0, 0}, {1, 0, 0}, 250, 40, PI / 3},
            {{1, 2, 3}, {0.6, 0, 0.8}, 0.5, 12, 1.5 * PI},
        };
        int check = 10;
        for (const Case& c : cases)
        {
            const std::vector<vekCoordinate> points = CirclePoints(c.c, c.a, c.r, c.n, 0.3, c.span, 0, 1);
            vekUTestPointWalk walk(points);
            const vekFeatureCalcs calcs(walk);
            vekArc arc;
            const bool fitted = calcs.CalculateArc(arc);
            vekString message;
            message.Format("%d points on a circle of radius %g should give it back exactly: radius %.12g, centre off by %.3g",
                           c.n, c.r, arc.GetRadius(), Distance(arc.GetCenter(), c.c));
            // The axis error is 1 minus a cosine, about half the square of the angle, so a limit
            // of 1e-12 allows a tilt of roughly 1.4e-6 radians.
            Assert(check++, fitted && std::fabs(arc.GetRadius() - c.r) <= 1e-9 && Distance(arc.GetCenter(), c.c) <= 1e-9 &&
                                AxisError(arc.GetAxis(), c.a) <= 1e-12,
                   message);
        }
    }

    // Radial noise of at most 0.01 on 200 points of a full circle: the fitted circle lies
    // within that noise of the true one.
    void TestNoisyArcs()
    {
        const double c[3] = {10, -20, 30};
        const double a[3] = {0, 0.6, 0.8};
        const double noise = 0.01;
        const std::vector<vekCoordinate> points = CirclePoints(c, a, 25, 200, 0, 2 * PI, noise, 7);
        vekUTestPointWalk walk(points);
        const vekFeatureCalcs calcs(walk);
        vekArc arc;
        Assert(20, calcs.CalculateArc(arc), "A noisy circle should be fitted");
        Assert(21, std::fabs(arc.GetRadius() - 25) <= noise && Distance(arc.GetCenter(), c) <= noise,
               "The noisy circle's radius and centre should lie within the noise");
        bool within = true;
        for (const vekCoordinate& p : points)
        {
            double d[3] = {p.GetX() - arc.GetCenter().GetX(), p.GetY() - arc.GetCenter().GetY(), p.GetZ() - arc.GetCenter().GetZ()};
            // A point's own noise, the shift of the centre and the error of the radius may each
            // reach 0.01, together 0.03. The limit of 0.025 is therefore a little tighter than
            // what check 21 alone would grant.
            within = within && std::fabs(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) - arc.GetRadius()) <= 2.5 * noise;
        }
        Assert(22, within, "Every point should lie within the noise of the fitted circle");
    }

    void TestArcFailures()
    {
        vekArc untouched;
        // The radius 7 serves as a marker: the points below lie on a circle of radius 5 or on a
        // line, so a fit that writes its output before failing would change it. One arc goes
        // through all three refusals, since each has to leave it as it was.
        untouched.SetRadius(7);
        const double c[3] = {0, 0, 0};
        const double a[3] = {0, 0, 1};
        const std::vector<vekCoordinate> two = CirclePoints(c, a, 5, 2, 0, PI, 0, 1);
        vekUTestPointWalk twoWalk(two);
        Assert(30, !vekFeatureCalcs(twoWalk).CalculateArc(untouched) && untouched.GetRadius() == 7,
               "Two points should not make an arc, and the arc should stay as it was");
        const std::vector<vekCoordinate> line = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
        vekUTestPointWalk lineWalk(line);
        Assert(31, !vekFeatureCalcs(lineWalk).CalculateArc(untouched) && untouched.GetRadius() == 7,
               "Collinear points should not make an arc");
        std::vector<vekCoordinate> broken = CirclePoints(c, a, 5, 6, 0, 2 * PI, 0, 1);
        // One of six points is spoilt, and the other five would make a good circle. NaN compares
        // false with every limit, so a test of the form "too small" lets it through; the fit has
        // to notice it in some other way.
        broken[2].SetX(std::numeric_limits<double>::quiet_NaN());
        vekUTestPointWalk brokenWalk(broken);
        Assert(32, !vekFeatureCalcs(brokenWalk).CalculateArc(untouched) && untouched.GetRadius() == 7,
               "A point that is not a number should make the fit fail, not answer NaN");
    }

    void TestPlanes()
    {
        // The normal must be a unit vector: AxisError() does not normalise it, and the distances
        // computed below are true distances only for length 1.
        struct Case
        {
            std::vector<vekCoordinate> points;
            double normal[3];
            const char* message;
        };
        // The first two planes stand upright along Z, so z cannot be written as a function of x
        // and y there; the third can. Its last point shows the pattern: x = 3 gives z = 2 + 1.5 =
        // 3.5.
        const Case cases[] = {
            {{{3, 0, 0}, {3, 1, 0}, {3, 0, 1}, {3, 4, 5}}, {1, 0, 0}, "Points in the plane x = 3 should give (1, 0, 0)"},
            {{{0, 0, 0}, {2, 1, 0}, {0, 0, 1}, {4, 2, 5}}, {1 / std::sqrt(5.0), -2 / std::sqrt(5.0), 0},
             "A plane along Z through the line x = 2y should be found in the tilted frame"},
            {{{0, 0, 2}, {1, 0, 2.5}, {0, 1, 2}, {1, 1, 2.5}, {3, -2, 3.5}}, {-0.5 / std::sqrt(1.25), 0, 1 / std::sqrt(1.25)},
             "The plane z = 2 + x / 2 should have the normal (-0.5, 0, 1) normalised"},
        };
        int check = 40;
        for (const Case& c : cases)
        {
            vekUTestPointWalk walk(c.points);
            vekPlane plane;
            const bool fitted = vekFeatureCalcs(walk).CalculatePlane(plane);
            bool onPlane = fitted;
            for (const vekCoordinate& p : c.points)
            {
                // The distance is taken along the expected normal from the fitted origin. It is 0
                // wherever in the plane that origin lies, so the fit is free to choose the point,
                // while the direction is judged separately by AxisError().
                const double d = (p.GetX() - plane.GetOrigin().GetX()) * c.normal[0] +
                                 (p.GetY() - plane.GetOrigin().GetY()) * c.normal[1] +
                                 (p.GetZ() - plane.GetOrigin().GetZ()) * c.normal[2];
                onPlane = onPlane && std::fabs(d) <= 1e-9;
            }
            Assert(check++, fitted && AxisError(plane.GetNormal(), c.normal) <= 1e-12 && onPlane, c.message);
        }
        const std::vector<vekCoordinate> two = {{0, 0, 0}, {1, 0, 0}};
        vekUTestPointWalk walk(two);
        vekPlane plane;
        // An origin of (5, 5, 5) lies away from both points, so a plane changed by the failing fit
        // would be noticed.
        plane.SetOrigin(vekCoordinate(5, 5, 5));
        Assert(50, !vekFeatureCalcs(walk).CalculatePlane(plane) && plane.GetOrigin() == vekCoordinate(5, 5, 5),
               "Two points should not make a plane, and the plane should stay");
    }

    void TestSpheres()
    {
        const double c[3] = {-3, 4.5, 100};
        int check = 60;
        // Four points are the least that fix a sphere; check 66 below requires three to be
        // refused.
        for (int n : {4, 5, 50})
        {
            const std::vector<vekCoordinate> points = SpherePoints(c, 17.5, n, 0, 1);
            vekUTestPointWalk walk(points);
            vekSphereNew sphere;
            const bool fitted = vekFeatureCalcs(walk).CalculateSphere(sphere);
            vekString message;
            message.Format("%d points on a sphere of radius 17.5 should give it back: radius %.12g, centre off by %.3g", n,
                           sphere.GetRadius(), Distance(sphere.GetCenter(), c));
            Assert(check++, fitted && std::fabs(sphere.GetRadius() - 17.5) <= 1e-9 && Distance(sphere.GetCenter(), c) <= 1e-9,
                   message);
        }
        const double noise = 0.02;
        const std::vector<vekCoordinate> noisy = SpherePoints(c, 17.5, 500, noise, 3);
        vekUTestPointWalk noisyWalk(noisy);
        vekSphereNew sphere;
        Assert(65, vekFeatureCalcs(noisyWalk).CalculateSphere(sphere) && std::fabs(sphere.GetRadius() - 17.5) <= noise &&
                       Distance(sphere.GetCenter(), c) <= noise,
               "A noisy sphere should be fitted within the noise");

        vekSphereNew untouched;
        untouched.SetRadius(3);
        const std::vector<vekCoordinate> three = SpherePoints(c, 17.5, 3, 0, 1);
        vekUTestPointWalk threeWalk(three);
        Assert(66, !vekFeatureCalcs(threeWalk).CalculateSphere(untouched) && untouched.GetRadius() == 3,
               "Three points should not make a sphere");
        const double a[3] = {0, 0, 1};
        // Every sphere whose centre lies at a suitable place on the circle's axis passes through
        // these eight points, so their number does not help and there is no single answer.
        const std::vector<vekCoordinate> flat = CirclePoints(c, a, 5, 8, 0, 2 * PI, 0, 1);
        vekUTestPointWalk flatWalk(flat);
        Assert(67, !vekFeatureCalcs(flatWalk).CalculateSphere(untouched) && untouched.GetRadius() == 3,
               "Points on one circle should not make a sphere (a singular system)");
        std::vector<vekCoordinate> broken = SpherePoints(c, 17.5, 10, 0, 1);
        broken[4].SetZ(std::numeric_limits<double>::quiet_NaN());
        vekUTestPointWalk brokenWalk(broken);
        Assert(68, !vekFeatureCalcs(brokenWalk).CalculateSphere(untouched) && untouched.GetRadius() == 3,
               "A point that is not a number should make the sphere fit fail, not answer NaN");
    }

    // Two threads fit different shapes at once, many times; each answer equals the one of
    // the same fit made alone.
    void TestConcurrentFits()
    {
        const double c1[3] = {1, 2, 3};
        const double c2[3] = {-40, 8, 0.5};
        const double a[3] = {0, 0, 1};
        const std::vector<vekCoordinate> circle = CirclePoints(c1, a, 9, 64, 0, 2 * PI, 0.05, 11);
        const std::vector<vekCoordinate> ball = SpherePoints(c2, 4, 64, 0.05, 12);
        // The reference answers are computed before either thread starts, so they cannot be
        // influenced by a fit running beside them.
        vekUTestPointWalk circleWalk(circle);
        vekUTestPointWalk ballWalk(ball);
        vekArc arcAlone;
        vekSphereNew sphereAlone;
        vekFeatureCalcs(circleWalk).CalculateArc(arcAlone);
        vekFeatureCalcs(ballWalk).CalculateSphere(sphereAlone);
        // Each flag is written by one thread only and read here after both have ended, so no lock
        // is needed. A single flag for both threads would be a data race.
        bool arcsSame = true;
        bool spheresSame = true;
        platform::Thread arcs;
        arcs.Start(
            [&]
            {
                for (int i = 0; i < 300; ++i)
                {
                    // Every round makes its own walk and its own arc. The threads share the point
                    // vectors and the reference shapes, which they only read.
                    vekUTestPointWalk walk(circle);
                    vekArc arc;
                    vekFeatureCalcs(walk).CalculateArc(arc);
                    // Exact equality is intended: the same points in the same order must go
                    // through the same arithmetic, so any difference points to state shared
                    // between fits.
                    arcsSame =
                        arcsSame && arc.GetRadius() == arcAlone.GetRadius() && arc.GetCenter() == arcAlone.GetCenter();
                }
            });
        platform::Thread spheres;
        spheres.Start(
            [&]
            {
                for (int i = 0; i < 300; ++i)
                {
                    vekUTestPointWalk walk(ball);
                    vekSphereNew sphere;
                    vekFeatureCalcs(walk).CalculateSphere(sphere);
                    spheresSame = spheresSame && sphere.GetRadius() == sphereAlone.GetRadius();
                }
            });
        // Both threads use locals of this method by reference, so they must end before the flags
        // are read and before the method returns.
        arcs.Wait();
        spheres.Wait();
        Assert(70, arcsSame && spheresSame, "Fits running at the same time should answer as when run alone");
    }

    void TestLinearSolver()
    {
        // A permuted system that needs pivoting: x = (1, 2, 3).
        const double matrix[10][10] = {{0, 2, 1}, {1, 1, 1}, {2, 0, 5}};
        // The right side follows from x = (1, 2, 3): 2*2 + 3 = 7, 1 + 2 + 3 = 6 and 2*1 + 5*3 =
        // 17. The first row has 0 on the diagonal, so elimination cannot start without exchanging
        // rows.
        const double rhs[3] = {7, 6, 17};
        double x[3] = {0, 0, 0};
        Assert(80, vekFeatureCalcs::SolveLinear(3, matrix, rhs, x) && std::fabs(x[0] - 1) <= 1e-12 &&
                       std::fabs(x[1] - 2) <= 1e-12 && std::fabs(x[2] - 3) <= 1e-12,
               "The pivoted system should solve to (1, 2, 3)");
        // The second row is twice the first, so elimination leaves a row without a pivot.
        const double singular[10][10] = {{1, 2, 3}, {2, 4, 6}, {0, 1, 1}};
        Assert(81, !vekFeatureCalcs::SolveLinear(3, singular, rhs, x), "A singular system should be refused");
        // The sizes 11 and 0 lie just outside the accepted range. The refusal has to come from the
        // count alone, before any element is read, because the matrix has 10 rows and the two
        // vectors only 3 entries.
        Assert(82, !vekFeatureCalcs::SolveLinear(11, matrix, rhs, x) && !vekFeatureCalcs::SolveLinear(0, matrix, rhs, x),
               "Systems outside 1 to 10 equations should be refused");
    }
};

VEK_REGISTER_UTEST(vekFeatureCalcsUTest);
