/*
 * Computes points with normals on spheres, without keeping state between calls.
 * GenerateRotarySpheres runs GenerateSphereRing once or twice; that helper spreads sphere centres
 * on a circle, has GenerateRing fill each equator, adds the pole and passes the set on as measured
 * data. GenerateMeridian works on its own, and shares with GenerateRing the Normal helper that
 * turns vectors inward for surface type 0.
 */
#include "vekPointGenerator.h"

#include "vekArc.h"
#include "vekMeasuredDataCO.h"
#include "vekSphereNew.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"
#include <cmath>

namespace {
constexpr double ZERO = 1e-9;
constexpr double HALF_PI = 1.5707963267948966;

// The unit vector from the centre to the point, reversed on an internal surface.
vekVector Normal(const vekCoordinate& centre, const vekCoordinate& point, int surfaceType)
{
    vekVector normal;
    centre.GetVectorTo(point, normal);
    if (surfaceType == 0)
        normal.Reverse();
    return normal;
}

void GenerateSphereRing(const vekVPoint& rotaryCentre, double rotaryRadius, double radius, int spheres,
                        int pointsPerSphere, vekMeasuredDataCO& data, vekVPointCO* centres)
{
    const vekVector& axis = rotaryCentre.GetVector();
    vekArc circle;
    circle.SetCenter(rotaryCentre.GetPoint());
    circle.SetAxis(axis);
    circle.SetRadius(rotaryRadius);
    circle.SetCircle(true);
    const vekVPointCO& ring = circle.GeneratePoints(spheres);
    if (centres != nullptr)
        centres->Append(ring);
    // Both bounds are needed because the circle can return more centres than requested: asked for
    // 2 it gives 3, and only the first 2 get spheres.
    for (int n = 0; n < spheres && n < ring.GetCount(); ++n)
    {
        vekSphereNew sphere;
        sphere.SetRadius(radius);
        sphere.SetAxis(axis);
        sphere.SetCenter(ring.Get(n).GetPoint());
        vekVPointCO points;
        // One point is held back for the pole added below, so 5 points per sphere means 4 on the
        // equator.
        vekPointGenerator::GenerateRing(sphere, points, 0.0, pointsPerSphere - 1, 0.0);
        vekCoordinate pole(ring.Get(n).GetPoint());
        pole.MoveAlong(axis, radius);
        points.Add(vekVPoint(pole, axis));
        data.AddFromVPoints(points, 0.0, true);
    }
}
}

vekPointGenerator::~vekPointGenerator() = default;

bool vekPointGenerator::GenerateRotarySpheres(const vekVPoint& rotaryCentre, double rotaryRadius, double radius,
                                              int spheres, int pointsPerSphere, double secondRingOffset,
                                              vekMeasuredDataCO& first, vekVPointCO* firstCentres,
                                              vekMeasuredDataCO& second, vekVPointCO* secondCentres)
{
    GenerateSphereRing(rotaryCentre, rotaryRadius, radius, spheres, pointsPerSphere, first, firstCentres);
    if (std::fabs(secondRingOffset) > ZERO)
    {
        vekVPoint moved(rotaryCentre);
        moved.GetPointRef().MoveAlong(rotaryCentre.GetVector(), secondRingOffset);
        GenerateSphereRing(moved, rotaryRadius, radius, spheres, pointsPerSphere, second, secondCentres);
    }
    return true;
}

void vekPointGenerator::GenerateRing(const vekSphereNew& sphere, vekVPointCO& out, double height, int count,
                                     double angleShift)
{
    vekCoordinate centre(sphere.GetCenter());
    centre.MoveAlong(sphere.GetAxis(), height);
    // Pythagoras gives the circle's radius: sphere radius 5 at height 3 makes 4. A height beyond
    // the sphere turns r2 negative, which is caught before the square root and treated as radius
    // 0.
    const double r2 = sphere.GetRadius() * sphere.GetRadius() - height * height;
    const double r = r2 > 0.0 ? std::sqrt(r2) : 0.0;
    const int firstNew = out.GetCount();
    if (r <= ZERO)
    {
        out.Add(vekVPoint(centre, sphere.GetAxis()));
        return;
    }
    CircleGenerator(out, centre, r, sphere.GetAxis(), sphere.GetDirection(), sphere.IsFullCircle(),
                    sphere.GetSurfaceType(), sphere.GetStartAngle() + angleShift, sphere.GetEndAngle() + angleShift,
                    count, false);
    // Starting at firstNew leaves the caller's earlier points alone. The new vectors are taken
    // from the sphere's centre, not the circle's: for radius 5 and height 3, a point 4 out from
    // the axis gets 0.8 outward and 0.6 along the axis.
    for (int n = firstNew; n < out.GetCount(); ++n)
    {
        vekVPoint& point = out.Get(n);
        point.GetVectorRef() = Normal(sphere.GetCenter(), point.GetPoint(), sphere.GetSurfaceType());
    }
}

void vekPointGenerator::GenerateMeridian(const vekSphereNew& sphere, vekVPointCO& out, double azimuth, int count,
                                         bool includeEndPole)
{
    const double low = sphere.GetMinElevation();
    const double high = sphere.GetMaxElevation();
    const bool lowPole = std::fabs(low + HALF_PI) <= ZERO;
    const bool highPole = std::fabs(high - HALF_PI) <= ZERO;
    // Without a pole, count points span both limits. With one, the range is cut into count steps
    // and the last regular point stops one step below the upper limit: 0 to 90 degrees with count
    // 3 gives 0, 30 and 60, and includeEndPole adds 90.
    const int steps = (!lowPole && !highPole) ? count - 1 : count;
    // A count of 1 without a pole leaves 0 steps; the zero step then yields a single point at the
    // lower limit.
    const double step = steps != 0 ? (high - low) / steps : 0.0;
    const int points = count + (highPole && includeEndPole ? 1 : 0);
    const vekVector& axis = sphere.GetAxis();
    const vekVector& direction = sphere.GetDirection();
    vekVector third;
    // The third direction completes the frame, so azimuth grows from the sphere's direction
    // towards it.
    axis.CrossProduct(direction, third);
    const double radius = sphere.GetRadius();
    for (int n = 0; n < points; ++n)
    {
        const double e = low + step * n;
        vekCoordinate point(sphere.GetCenter());
        point.MoveAlong(axis, radius * std::sin(e));
        point.MoveAlong(direction, radius * std::cos(e) * std::cos(azimuth));
        point.MoveAlong(third, radius * std::cos(e) * std::sin(azimuth));
        out.Add(vekVPoint(point, Normal(sphere.GetCenter(), point, sphere.GetSurfaceType())));
    }
}
