// The sphere point generator, checked with plain arithmetic: the rotary-table spheres (points
// on their spheres, vectors summing along the table axis, centres equally spaced on the
// circle, the second ring shifted along the axis), rings at a height and meridians.

#include "vekMeasuredDataCO.h"
#include "vekPointGenerator.h"
#include "vekSphereNew.h"
#include "vekUTest.h"
#include "vekUTestPolyline.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

#include <cmath>

namespace {

// Checks generated sphere points against geometry worked out here, mostly within 1e-9.
// TestRotarySpheres generates two rings of spheres and passes each to CheckRing, which tests the
// centres first and then the points of each sphere. TestRing and TestMeridian cover single
// spheres, including the cases where a pole changes the number of points. Each test builds its own
// data, so they don't depend on each other's order.
constexpr double POINT_GENERATOR_PI = 3.141592653589793;

using namespace vekUTestPolyline;

// The result is zero when a and b are parallel, which CheckRing uses to show that a vector has no
// part across the table axis.
T Cross(const T& a, const T& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

} // namespace

class vekPointGeneratorUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestRotarySpheres();
        TestRing();
        TestMeridian();
        return HasPassed();
    }

private:
    void TestRotarySpheres()
    {
        // The axis has length 1 (0.36 + 0.64), so a dot product with it is a length along it. It
        // is tilted and the origin is off zero, so swapped coordinates or a forgotten offset would
        // show.
        const T axis = {0.0, 0.6, 0.8};
        const T origin = {10.0, -20.0, 30.0};
        const vekVPoint table(vekCoordinate(origin.x, origin.y, origin.z), vekVector(axis.x, axis.y, axis.z));
        vekMeasuredDataCO first;
        vekMeasuredDataCO second;
        vekVPointCO firstCentres;
        vekVPointCO secondCentres;
        // The values are a circle radius of 200, a sphere radius of 12.5, 12 spheres of 8 points
        // and a shift of 5 for the second ring.
        Assert(1, vekPointGenerator::GenerateRotarySpheres(table, 200.0, 12.5, 12, 8, 5.0, first, &firstCentres, second,
                                                           &secondCentres),
               "GenerateRotarySpheres should answer true");
        CheckRing(10, first, firstCentres, origin, axis);
        // The second ring's centre is 5 along the axis from the first: (10, -20, 30) becomes (10,
        // -17, 34).
        const T shifted = {origin.x + 5 * axis.x, origin.y + 5 * axis.y, origin.z + 5 * axis.z};
        CheckRing(30, second, secondCentres, shifted, axis);

        vekMeasuredDataCO none;
        vekMeasuredDataCO noSecond;
        // A shift of 0 means no second ring, and the centre collections may be null. Two spheres
        // of 8 points give the 16 expected.
        vekPointGenerator::GenerateRotarySpheres(table, 200.0, 12.5, 2, 8, 0.0, none, nullptr, noSecond, nullptr);
        vekVPointCO points;
        none.GetVPoints(points, false, 0);
        vekVPointCO secondPoints;
        noSecond.GetVPoints(secondPoints, false, 0);
        Assert(50, points.GetCount() == 16 && secondPoints.GetCount() == 0,
               "Two spheres without a second ring should give 16 points and no second data");
    }

    // Uses the check numbers from check to check + 7, so calls need starts at least 8 apart.
    // Centres and points must be in the same order: sphere s owns points s * 8 to s * 8 + 7.
    void CheckRing(int check, const vekMeasuredDataCO& data, const vekVPointCO& centres, const T& origin, const T& axis)
    {
        vekVPointCO points;
        data.GetVPoints(points, false, 0);
        // The loops below use the fixed counts 12 and 8 as indices, so wrong counts must end the
        // check here.
        if (!Assert(check, points.GetCount() == 96 && centres.GetCount() == 12,
                    "12 spheres of 8 points should give 96 valid points and 12 centres"))
            return;
        bool onCircle = true;
        bool inPlane = true;
        bool spaced = true;
        // Neighbours 30 degrees apart on the circle are 2 * 200 * sin(15 degrees) apart, about
        // 103.53.
        const double chord = 2 * 200.0 * std::sin(POINT_GENERATOR_PI / 12);
        for (int n = 0; n < 12; ++n)
        {
            const T c = Of(centres.Get(n).GetPoint());
            const T d = Sub(c, origin);
            onCircle = onCircle && std::fabs(Len(d) - 200.0) < 1e-9;
            inPlane = inPlane && std::fabs(Dot(d, axis)) < 1e-9;
            // The modulo pairs the last centre with the first, so the gap that closes the circle
            // is checked too.
            spaced = spaced && std::fabs(Len(Sub(Of(centres.Get((n + 1) % 12).GetPoint()), c)) - chord) < 1e-9;
        }
        Assert(check + 1, onCircle, "Every centre should lie 200 from the rotary centre");
        Assert(check + 2, inPlane, "Every centre should lie in the table's plane through the rotary centre");
        Assert(check + 3, spaced, "Neighbouring centres should be equally spaced, 30 degrees apart");

        bool onSphere = true;
        bool outward = true;
        bool sumAlongAxis = true;
        bool poleRight = true;
        for (int s = 0; s < 12; ++s)
        {
            const T c = Of(centres.Get(s).GetPoint());
            T sum = {0, 0, 0};
            for (int n = 0; n < 8; ++n)
            {
                const vekVPoint& p = points.Get(s * 8 + n);
                const T r = Sub(Of(p.GetPoint()), c);
                const T v = Of(p.GetVector());
                onSphere = onSphere && std::fabs(Len(r) - 12.5) < 1e-9;
                // Dividing by the sphere radius leaves the part of v along the outward radius,
                // which is 1 for a unit vector pointing straight out.
                outward = outward && std::fabs(Dot(r, v) / 12.5 - 1.0) < 1e-9;
                sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
            }
            // The cross product rules out a part across the axis. The dot product also rules out a
            // sum of zero or one pointing against the axis.
            sumAlongAxis = sumAlongAxis && Len(Cross(sum, axis)) < 1e-9 && Dot(sum, axis) > 0.5;
            // 12.5 along the axis is as far as a point on the sphere can reach, so this value fits
            // only the pole.
            const T pole = Sub(Of(points.Get(s * 8 + 7).GetPoint()), c);
            poleRight = poleRight && std::fabs(Dot(pole, axis) - 12.5) < 1e-9;
        }
        Assert(check + 4, onSphere, "Every point should lie 12.5 from its sphere's centre");
        Assert(check + 5, outward, "Every vector should be the unit vector from the sphere's centre");
        Assert(check + 6, sumAlongAxis, "The vectors of each sphere should sum to a vector along the table axis");
        Assert(check + 7, poleRight, "Each sphere's last point should be its pole along the table axis");
    }

    void TestRing()
    {
        struct Row
        {
            int surfaceType;
            double height;
            int count;
        };
        // With radius 5, height 3 gives a circle of radius 4 and height -4 one of radius 3. At
        // height 5 the circle shrinks to the pole, so one point is expected instead of 4.
        const Row rows[] = {{1, 3.0, 6}, {0, -4.0, 5}, {1, 5.0, 4}};
        int check = 60;
        for (const Row& row : rows)
        {
            vekSphereNew sphere;
            sphere.SetCenter(vekCoordinate(1, 2, 3));
            sphere.SetAxis(vekVector(1, 0, 0));
            sphere.SetRadius(5.0);
            sphere.SetSurfaceType(row.surfaceType);
            vekVPointCO out;
            // This point is there before the call, so generated points start at index 1 and the
            // counts below are one higher.
            out.Add(vekVPoint(vekCoordinate(9, 9, 9), vekVector(0, 0, 1)));
            vekPointGenerator::GenerateRing(sphere, out, row.height, row.count, 0.3);
            const int expected = std::fabs(row.height) >= 5.0 ? 1 : row.count;
            vekString message;
            message.Format("A ring at height %g should append %d points, appended %d", row.height, expected,
                           out.GetCount() - 1);
            Assert(check++, out.GetCount() == expected + 1, message);
            bool right = out.Get(0).GetVector() == vekVector(0, 0, 1);
            // For the pole row expected is 1 and the loop is skipped, so there the check covers
            // only the point held before.
            for (int n = 1; n < out.GetCount() && expected > 1; ++n)
            {
                const T r = Sub(Of(out.Get(n).GetPoint()), T{1, 2, 3});
                // Surface type 0 has vectors towards the centre. The sign turns them round, so one
                // formula serves both types.
                const double sign = row.surfaceType == 0 ? -1.0 : 1.0;
                // The sphere's axis is X, so r.x is the height above its centre.
                right = right && std::fabs(r.x - row.height) < 1e-9 && std::fabs(Len(r) - 5.0) < 1e-9 &&
                        std::fabs(sign * Dot(r, Of(out.Get(n).GetVector())) / 5.0 - 1.0) < 1e-9;
            }
            message.Format("The ring at height %g should lie on the sphere at that height with %s vectors, the points "
                           "already held untouched",
                           row.height, row.surfaceType == 0 ? "inward" : "outward");
            Assert(check++, right, message);
        }
    }

    void TestMeridian()
    {
        vekSphereNew sphere;
        sphere.SetRadius(2.0);
        sphere.SetCenter(vekCoordinate(0, 0, 1));
        vekVPointCO full;
        vekPointGenerator::GenerateMeridian(sphere, full, POINT_GENERATOR_PI / 2, 4, true);
        // Elevations -90, -45, 0, 45 and the end pole 90; azimuth 90 degrees from X lies along Y.
        bool right = full.GetCount() == 5;
        // A wrong count leaves right false, so the loop never reads beyond the points there are.
        for (int n = 0; n < full.GetCount() && right; ++n)
        {
            // For n = 1 the elevation is -45 degrees, which puts the point at y = 1.414 and z = 1
            // - 1.414 = -0.414.
            const double e = -POINT_GENERATOR_PI / 2 + n * POINT_GENERATOR_PI / 4;
            const T p = Of(full.Get(n).GetPoint());
            right = std::fabs(p.x) < 1e-9 && std::fabs(p.y - 2 * std::cos(e)) < 1e-9 &&
                    std::fabs(p.z - 1 - 2 * std::sin(e)) < 1e-9;
        }
        Assert(80, right, "A meridian of 4 points with the end pole should run from the lower to the upper pole in "
                          "45-degree steps along Y");

        vekSphereNew band;
        band.SetRadius(1.0);
        // The limits are -30 and 30 degrees, so the end points lie at z = -0.5 and 0.5 on the unit
        // sphere, with the middle one at x = 1. Both limits count among the 3 points, and the end
        // pole asked for is not added because the band stops short of it.
        band.SetElevations(-POINT_GENERATOR_PI / 6, POINT_GENERATOR_PI / 6);
        vekVPointCO limited;
        vekPointGenerator::GenerateMeridian(band, limited, 0.0, 3, true);
        Assert(81, limited.GetCount() == 3 && std::fabs(limited.Get(0).GetPoint().GetZ() + 0.5) < 1e-9 &&
                       std::fabs(limited.Get(2).GetPoint().GetZ() - 0.5) < 1e-9 &&
                       std::fabs(limited.Get(1).GetPoint().GetX() - 1.0) < 1e-9,
               "A band of -30 to 30 degrees should give 3 points from limit to limit and no pole");
    }
};

VEK_REGISTER_UTEST(vekPointGeneratorUTest);
