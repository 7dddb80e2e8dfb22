#pragma once
// A path generator bound to a sphere that makes its own probing points: along meridians,
// on latitude rings, and for a sphere on a rotary table at several table positions.
//
// Move lists: GenerateLongitudinal APPENDS to the list it is given (a list that already
// ends at an intermediate move is continued from there); GenerateSphereSlices,
// GenerateHemisphereSlices and GenerateRotarySlices RESET the list first.

#include "vekPathGenerator.h"

class vekIntArray;
class vekSphereNew;

class vekSpherePathGenerator : public vekPathGenerator
{
public:
    // The sphere is not owned and must outlive the generator.
    explicit vekSpherePathGenerator(const vekSphereNew& sphere);
    vekSpherePathGenerator(const vekSpherePathGenerator& other) = default;
    vekSpherePathGenerator& operator=(const vekSpherePathGenerator& other) = default;
    ~vekSpherePathGenerator();

    const vekSphereNew& GetSphere() const { return *m_sphere; }

    // The spherical path about the sphere's centre and axis with clearance 5, touch
    // overtravel 8, retracting first and last. Appends; answers 0.
    int GeneratePath(const vekVPointCO& points, double a, vekMoveCO& moves) const;
    // Appends one path per meridian (lines of pointsPerLine points, every second one run
    // backwards, the end pole on the last), retracting before the first and after the last.
    // Does not reset the list. Answers the result of the last line (0).
    int GenerateLongitudinal(int lines, int pointsPerLine, double a, double b, double c, vekMoveCO& moves) const;
    // Resets the list, then one path per latitude ring from the lower elevation limit up
    // (the upper pole its own slice when the limit is a right angle), alternating direction;
    // ring i takes counts[i], or counts[0] past the end. Answers the result of the last
    // slice (0), or -1 (list left empty) when counts is empty.
    int GenerateSphereSlices(const vekIntArray& counts, double a, double b, double c, vekMoveCO& moves) const;
    // Resets the list, then the slices of the upper external hemisphere of the sphere moved
    // by -translation, retracting to a plane 1.5 radii from its centre along direction.
    int GenerateHemisphereSlices(const vekSphereNew& sphere, const vekVector& direction, const vekIntArray& counts,
                                 double b, double c, double a, const vekCoordinate& translation,
                                 vekMoveCO& moves) const;
    // Resets the list, then the hemisphere slices at positions (at least 4) table positions
    // over totalAngle degrees about the line (axisPoint, axis), each after a W move to its
    // position, and a final W move back to 0. Answers 0, or the first failing hemisphere's
    // result.
    int GenerateRotarySlices(const vekSphereNew& sphere, const vekCoordinate& axisPoint, const vekVector& axis,
                             const vekIntArray& counts, int positions, double totalAngle, double b, double c,
                             double a, const vekCoordinate& translation, vekMoveCO& moves, bool reverse) const;

private:
    const vekSphereNew* m_sphere;
};
