/*
 * Builds measured data whose right answer is known beforehand, and measures how far a computed
 * system lies from that answer. Nominal points on a stretched sphere are carried through a known
 * system and stored together with their nominals, so a fit over them should find that system
 * again. The fixture chains these two steps and appends the result to its own data, which its
 * fitter already refers to.
 */
#include "vekFittingUTestData.h"

#include "vekMatrix.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredPoint.h"
#include "vekVPointCO.h"

#include <algorithm>
#include <cmath>

void vekFittingUTestData::MakeNominals(int n, vekVPointCO& nominals)
{
    nominals.Reset();
    // A golden-angle spiral over the unit sphere, radii varying with the index.
    const double golden = M_PI * (3.0 - std::sqrt(5.0));
    for (int k = 0; k < n; ++k)
    {
        // Takes the middle of n equal slices of the height, so n = 4 gives 0.75, 0.25, -0.25,
        // -0.75. The poles are never reached, and the root below stays above 0.
        const double z = 1.0 - (2.0 * k + 1.0) / n;
        const double ring = std::sqrt(1.0 - z * z);
        const double angle = golden * k;
        vekVector normal(ring * std::cos(angle), ring * std::sin(angle), z, true);
        const double radius = 25.0 + 10.0 * std::sin(1.7 * k);
        // Unequal scales take away the symmetry of a sphere, on which a rotation would be hard to
        // detect.
        vekCoordinate point(normal.GetI() * radius, normal.GetJ() * radius * 0.8, normal.GetK() * radius * 0.6);
        nominals.Add(vekVPoint(point, normal));
    }
}

void vekFittingUTestData::AddMovedSurfacePoints(vekMeasuredDataCO& data, const vekVPointCO& nominals,
                                                const vekCoordinateSystem& known, double outside)
{
    for (int k = 0; k < nominals.GetCount(); ++k)
    {
        const vekVPoint& nominal = nominals.Get(k);
        vekCoordinate touch(nominal.GetPoint());
        // The shift must come before the transformation, because the nominal vector is still in
        // the untransformed frame.
        touch.MoveAlong(nominal.GetVector(), outside);
        known.PointFromCsy(touch);
        vekVector normal(nominal.GetVector());
        known.VectorFromCsy(normal);
        vekMeasSurfPt800 item(vekMeasuredPoint(touch, normal, 0.0, 0.0), nominal);
        data.AddClone(item);
    }
}

void vekFittingUTestData::MakeKnownSystem(vekCoordinateSystem& system, const vekVector& axis, double degrees,
                                          const vekCoordinate& translation)
{
    // The axis may have any length other than zero, such as (2, 1, -3), so a copy is normalised.
    vekVector unit(axis);
    unit.Normalise();
    vekMatrix turn;
    turn.SetRotationAbout(unit, degrees);
    vekVector x(1.0, 0.0, 0.0);
    vekVector y(0.0, 1.0, 0.0);
    vekVector z(0.0, 0.0, 1.0);
    turn.TransformVector(x);
    turn.TransformVector(y);
    turn.TransformVector(z);
    system.SetFromAxes(translation, x, y, z);
}

double vekFittingUTestData::SystemDistance(const vekCoordinateSystem& a, const vekCoordinateSystem& b)
{
    // Four points not in one plane determine a rigid motion completely. The arm of 100 makes small
    // turns visible: 0.01 degrees moves a probe at right angles to the axis by about 0.017.
    const vekCoordinate probes[4] = {vekCoordinate(0, 0, 0), vekCoordinate(100, 0, 0), vekCoordinate(0, 100, 0),
                                     vekCoordinate(0, 0, 100)};
    double largest = 0.0;
    for (const vekCoordinate& probe : probes)
    {
        vekCoordinate inA(probe);
        vekCoordinate inB(probe);
        a.PointFromCsy(inA);
        b.PointFromCsy(inB);
        largest = std::max(largest, inA.Distance(inB));
    }
    return largest;
}

void vekFittingUTestFixture::AddKnownData(int n, const vekCoordinateSystem& known, double outside)
{
    vekVPointCO nominals;
    vekFittingUTestData::MakeNominals(n, nominals);
    vekFittingUTestData::AddMovedSurfacePoints(m_data, nominals, known, outside);
}
