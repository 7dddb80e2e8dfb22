#pragma once
// Operations on measured-data collections: grouping single points into circle and sphere
// features, flattening features back into points, and deriving nominals and approach points
// from a circle, sphere or plane.

class vekArc;
class vekCoordinate;
class vekMeasuredDataCO;
class vekMeasuredPoint;
class vekMeasuredPointCO;
class vekPlane;
class vekSphereNew;
class vekVector;

class vekMeasuredDataUtils
{
public:
    virtual ~vekMeasuredDataUtils() = default;

    // Every run of count items starting at a single point becomes a feature holding clones
    // of them, its nominal fitted to their valid nominal points (when that fit succeeds); a
    // run cut short by the end is dropped. Features already of the kind are cloned over;
    // other items are skipped. Circles are fitted without projecting onto the nominal plane.
    static void GroupIntoSpheres(const vekMeasuredDataCO& source, vekMeasuredDataCO& out, int count);
    static void GroupIntoCircles(const vekMeasuredDataCO& source, vekMeasuredDataCO& out, int count);
    // Clones of every item, a feature contributing clones of its points (the first of them
    // taking the feature's comments).
    static void Flatten(const vekMeasuredDataCO& source, vekMeasuredDataCO& out);
    // Every circle's and sphere's points get nominals from its nominal feature.
    static void ApplyNominals(vekMeasuredDataCO& data);

    // The nominal of every single point: the nearest point of the circle (of the sphere) with
    // the radial vector (towards the centre when internal); the approach 1 along it.
    static void SetNominalsFromCircle(const vekArc& circle, vekMeasuredDataCO& data);
    static void SetNominalsFromSphere(const vekSphereNew& sphere, vekMeasuredDataCO& data);
    // The nominal of every single point: its touch point projected onto the plane, with the
    // plane's normal.
    static void SetNominalsFromPlane(const vekPlane& plane, vekMeasuredDataCO& data);
    // The approach of every point along the radial vector of the circle (from the touch
    // point projected onto its plane) or the sphere (from the touch point).
    static void SetApproachFromCircle(const vekArc& circle, vekMeasuredPointCO& points);
    static void SetApproachFromSphere(const vekSphereNew& sphere, vekMeasuredPointCO& points);
    // approach = start + unit(vector) x the tip radius (1 for a tip radius below 0.01).
    static void SetApproachAlong(const vekCoordinate& start, const vekVector& vector, vekMeasuredPoint& point);
};
