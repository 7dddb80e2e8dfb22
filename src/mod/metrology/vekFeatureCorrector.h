#pragma once
// Turns a shape fitted through probe-tip centres into the probed surface: decides from a
// probing point whether the feature is internal (a bore) or external (a boss) and moves
// the radius by the tip radius, or orients and moves a plane. The probing point's vector
// points from the surface back towards the approach side. The data-based corrections take
// it from the first valid surface point (kind 800 or derived) of a measured-data collection,
// with that point's tip radius; without such a point they change nothing and answer false.

class vekArc;
class vekCoordinate;
class vekMeasSinglePt;
class vekMeasuredDataCO;
class vekPlane;
class vekSphereNew;
class vekVPoint;

class vekFeatureCorrector
{
public:
    vekFeatureCorrector() = delete;

    // Internal when the probing vector points towards the centre: surface type 0 and radius
    // + r; otherwise external: type 1 and radius - r.
    static void CorrectSphere(vekSphereNew& sphere, const vekVPoint& probe, double tipRadius);
    // The same with the arc's material side.
    static void CorrectArc(vekArc& arc, const vekVPoint& probe, double tipRadius);
    // Take the reference's surface type (material side) and move the radius accordingly
    // (any value but 0 counts as external).
    static void CorrectSphereLike(vekSphereNew& sphere, const vekSphereNew& reference, double tipRadius);
    static void CorrectArcLike(vekArc& arc, const vekArc& reference, double tipRadius);
    // The normal is turned to the probing vector's side, then the origin moves r against it.
    static void CorrectPlane(vekPlane& plane, const vekVPoint& probe, double tipRadius);

    static bool CorrectSphereFromData(vekSphereNew& sphere, const vekMeasuredDataCO& data);
    static bool CorrectArcFromData(vekArc& arc, const vekMeasuredDataCO& data);
    static bool CorrectPlaneFromData(vekPlane& plane, const vekMeasuredDataCO& data);

    // The first item that is a surface point (kind 800 or derived) and valid, or null.
    static const vekMeasSinglePt* FindFirstSurfacePoint(const vekMeasuredDataCO& data);
    // The item's touch point with the reverse of its attack vector.
    static vekVPoint GetProbeVPoint(const vekMeasSinglePt& item);

private:
    // The probing vector has the sense of the direction from the probing point to the centre.
    static bool IsInternal(const vekVPoint& probe, const vekCoordinate& centre);
};
