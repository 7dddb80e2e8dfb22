/*
 * Produces probing moves on a sphere by generating points with vekPointGenerator and passing each
 * line or ring to GenerateSphericalPath. The rotary variant calls the hemisphere variant once per
 * table position, and that one runs the ring slices on a temporary generator of its own.
 * Neighbouring lines and rings normally run in opposite directions, which keeps the way from one
 * to the next short. How a failure affects the remaining passes differs between the methods.
 */
#include "vekSpherePathGenerator.h"

#include "vekIntArray.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekPointGenerator.h"
#include "vekSphereNew.h"
#include "vekVPointCO.h"

#include <algorithm>
#include <cmath>

namespace {
const double SPHERE_PATH_GENERATOR_HALF_PI = 1.57079632679489661923;

// An external sphere of the radius about the centre, elevations 0 to a right angle.
void MakeHemisphere(vekSphereNew& out, const vekCoordinate& centre, double radius)
{
    out.SetCenter(centre);
    out.SetRadius(radius);
    out.SetElevations(0.0, SPHERE_PATH_GENERATOR_HALF_PI);
    out.SetSurfaceType(1);
}
} // namespace

vekSpherePathGenerator::vekSpherePathGenerator(const vekSphereNew& sphere) : m_sphere(&sphere) {}

vekSpherePathGenerator::~vekSpherePathGenerator() = default;

int vekSpherePathGenerator::GeneratePath(const vekVPointCO& points, double a, vekMoveCO& moves) const
{
    return GenerateSphericalPath(m_sphere->GetCenter(), m_sphere->GetAxis(), points, a, moves, 5.0, 8.0, true, true,
                                 false);
}

int vekSpherePathGenerator::GenerateLongitudinal(int lines, int pointsPerLine, double a, double b, double c,
                                                 vekMoveCO& moves) const
{
    int result = 0;
    if (lines <= 0)
        return result;
    const vekSphereNew& sphere = *m_sphere;
    // On a full circle the line after the last would fall on the first, so the sweep is divided by
    // lines: 4 lines stand a quarter turn apart.
    const double step = sphere.GetSweep() / (sphere.IsFullCircle() ? lines : lines + 1);
    double azimuth = sphere.GetStartAngle();
    vekVPointCO points;
    // Stops at the first non-zero result; the moves of earlier lines stay in the list.
    for (int i = 0; i < lines && result == 0; ++i)
    {
        const bool last = i == lines - 1;
        points.Reset();
        vekPointGenerator::GenerateMeridian(sphere, points, azimuth, pointsPerLine, last);
        if (i % 2 == 1)
            points.ReverseOrder();
        result = GenerateSphericalPath(sphere.GetCenter(), sphere.GetAxis(), points, a, moves, b, c, i == 0, last,
                                       false);
        azimuth += step;
    }
    return result;
}

int vekSpherePathGenerator::GenerateSphereSlices(const vekIntArray& counts, double a, double b, double c,
                                                 vekMoveCO& moves) const
{
    moves.Reset();
    const int entries = counts.GetCount();
    if (entries <= 0)
        return -1;
    const vekSphereNew& sphere = *m_sphere;
    const double low = sphere.GetMinElevation();
    const double high = sphere.GetMaxElevation();
    int slices = entries;
    double step = (high - low) / slices;
    // With the upper limit at the pole, the pole is an extra slice: 3 counts from 0 give a step of
    // 30 degrees and slices at 0, 30, 60 and 90. Otherwise both limits are slices themselves: 3
    // counts from 0 to 60 degrees give 0, 30 and 60, and the minimum of 2 keeps the divisor above
    // 0.
    if (std::fabs(high - SPHERE_PATH_GENERATOR_HALF_PI) <= 1e-9)
        ++slices;
    else
    {
        slices = std::max(slices, 2);
        step = (high - low) / (slices - 1);
    }

    bool reversed = sphere.GetReverse();
    int result = 0;
    vekVPointCO points;
    for (int i = 0; i < slices; ++i)
    {
        const double elevation = low + i * step;
        const int count = *counts.GetAt(i < entries ? i : 0);
        points.Reset();
        // The ring is placed by height, radius * sin(elevation), which reaches the full radius at
        // the pole.
        vekPointGenerator::GenerateRing(sphere, points, sphere.GetRadius() * std::sin(elevation), count, 0.0);
        if (reversed)
            points.ReverseOrder();
        result = GenerateSphericalPath(sphere.GetCenter(), sphere.GetAxis(), points, a, moves, b, c, i == 0,
                                       i == slices - 1, false);
        // A failed ring neither flips the direction nor ends the loop, so a later ring's result
        // replaces its own.
        if (result == 0)
            reversed = !reversed;
    }
    return result;
}

int vekSpherePathGenerator::GenerateHemisphereSlices(const vekSphereNew& sphere, const vekVector& direction,
                                                     const vekIntArray& counts, double b, double c, double a,
                                                     const vekCoordinate& translation, vekMoveCO& moves) const
{
    vekCoordinate centre(sphere.GetCenter());
    centre.Subtract(translation);
    vekSphereNew hemisphere;
    MakeHemisphere(hemisphere, centre, sphere.GetRadius());
    // Keeps a pointer to the local hemisphere, so this generator must not leave the method.
    vekSpherePathGenerator generator(hemisphere);
    generator.SetClearanceTolerance(GetClearanceTolerance());
    vekVPoint plane(centre, direction);
    // Radius 10 puts the plane 15 from the centre, 5 outside the surface.
    plane.Slide(1.5 * sphere.GetRadius());
    generator.SetSafePlane(plane);
    return generator.GenerateSphereSlices(counts, a, b, c, moves);
}

int vekSpherePathGenerator::GenerateRotarySlices(const vekSphereNew& sphere, const vekCoordinate& axisPoint,
                                                 const vekVector& axis, const vekIntArray& counts, int positions,
                                                 double totalAngle, double b, double c, double a,
                                                 const vekCoordinate& translation, vekMoveCO& moves,
                                                 bool reverse) const
{
    moves.Reset();
    const int p = std::max(positions, 4);
    const double step = totalAngle / p;
    const double rotationStep = reverse ? -step : step;

    // Scratch list: each hemisphere call resets it, so appending it adds a position's moves just
    // once.
    vekMoveCO part;
    int result = GenerateHemisphereSlices(sphere, axis, counts, b, c, a, translation, part);
    moves.Append(part);
    for (int i = 1; i < p && result == 0; ++i)
    {
        vekMove turn(vekMove::AUTO_INTERMEDIATE);
        turn.SetWPosition(i * step);
        moves.Add(turn);
        vekCoordinate centre(sphere.GetCenter());
        // Turning the original centre by the whole angle each time avoids accumulated rounding.
        // With 4 positions over 360 degrees, i = 2 turns it by -180; reverse changes this sign but
        // not the W position.
        centre.RotateAboutLine(axisPoint, axis, -(rotationStep * i));
        vekSphereNew turned;
        MakeHemisphere(turned, centre, sphere.GetRadius());
        result = GenerateHemisphereSlices(turned, axis, counts, b, c, a, translation, part);
        moves.Append(part);
    }
    // Added after a failure too, so the list still ends with W back at 0.
    vekMove home(vekMove::AUTO_INTERMEDIATE);
    home.SetWPosition(0.0);
    moves.Add(home);
    return result;
}
