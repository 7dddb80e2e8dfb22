#pragma once
// Synthetic measured data on spheres: the calibration spheres of a rotary table, a ring of
// points about a sphere at a height, and a line of points along one meridian. Holds no state.
class vekMeasuredDataCO;
class vekSphereNew;
class vekVPoint;
class vekVPointCO;

class vekPointGenerator
{
public:
    vekPointGenerator() = default;
    virtual ~vekPointGenerator();

    // Spheres of the radius on a circle of rotaryRadius about the table axis (the vpoint's
    // vector) through the rotary centre, each with a ring of pointsPerSphere - 1 points on its
    // equator and its pole, appended to first as valid surface points of tip radius 0. The
    // circle makes at least 3 centres (all appended to firstCentres when given); spheres are
    // made at the first `spheres` of them. With |secondRingOffset| > 1e-9 the same pattern,
    // moved that far along the axis, goes to second and secondCentres. Answers true.
    static bool GenerateRotarySpheres(const vekVPoint& rotaryCentre, double rotaryRadius, double radius, int spheres,
                                      int pointsPerSphere, double secondRingOffset, vekMeasuredDataCO& first,
                                      vekVPointCO* firstCentres, vekMeasuredDataCO& second, vekVPointCO* secondCentres);
    // Appends count points of the circle at height along the sphere's axis (one point at the
    // axis when the circle has no radius), with the sphere's angles turned by angleShift;
    // each appended point gets the unit vector from the centre, reversed on an internal sphere.
    static void GenerateRing(const vekSphereNew& sphere, vekVPointCO& out, double height, int count, double angleShift);
    // Appends count points (one more with includeEndPole when the elevations reach the upper
    // pole) along the meridian at the azimuth (radians from the sphere's direction), from
    // the lower elevation limit upwards, with outward vectors (inward on an internal sphere).
    static void GenerateMeridian(const vekSphereNew& sphere, vekVPointCO& out, double azimuth, int count,
                                 bool includeEndPole);
};
