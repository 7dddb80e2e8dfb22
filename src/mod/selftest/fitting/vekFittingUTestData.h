#pragma once
// Measured data with known answers for the fitting tests: nominal surface points on an
// irregular shape, the same points carried by a known rigid transformation as measured
// points, and a fitter set up over them.

#include "vekCoordinateSystem.h"
#include "vekFitCompare.h"
#include "vekFitter.h"
#include "vekFittingParameters.h"
#include "vekMeasuredDataCO.h"

class vekVPointCO;
class vekVector;

class vekFittingUTestData
{
public:
    // n nominal points with outward unit normals around the origin, spread over all
    // directions at radii between 15 and 35, so that no rigid motion leaves them in place.
    static void MakeNominals(int n, vekVPointCO& nominals);
    // Surface points (tip radius 0) on the nominals, each touched where the known system
    // carries its nominal point (measured = system.PointFromCsy(nominal)), or that point
    // moved outside along its normal by the distance.
    static void AddMovedSurfacePoints(vekMeasuredDataCO& data, const vekVPointCO& nominals,
                                      const vekCoordinateSystem& known, double outside = 0.0);
    // The rigid motion: points turned by degrees (right hand) about the axis through the
    // origin, then moved by the translation; as a system, its origin is the translation
    // and its axes the turned parent axes.
    static void MakeKnownSystem(vekCoordinateSystem& system, const vekVector& axis, double degrees,
                                const vekCoordinate& translation);
    // The largest distance between where the two systems put the same probe points
    // (the origin and the three points 100 along the parent axes).
    static double SystemDistance(const vekCoordinateSystem& a, const vekCoordinateSystem& b);
};

// A fitter over its own data, parameters, comparison and identity base system.
class vekFittingUTestFixture
{
public:
    vekFittingUTestFixture() : m_compare(m_data), m_fitter(m_data, m_parameters, m_compare, m_base) {}

    // Surface points on n nominals (MakeNominals), measured where the known system carries
    // them, moved outside along their normals by the distance.
    void AddKnownData(int n, const vekCoordinateSystem& known, double outside = 0.0);

    vekMeasuredDataCO m_data;
    vekFittingParameters m_parameters;
    vekCoordinateSystem m_base;
    vekFitCompare m_compare;
    vekFitter m_fitter;
};
