/*
 * Corrects fitted spheres, arcs and planes in place by the probe tip radius. For a round feature
 * the side is settled first, from a probed point and its vector or from a reference feature, then
 * stored on the feature and used to grow or shrink the radius, while the centre stays. A plane is
 * turned to the probe's sense and shifted. Nothing records that a correction was made, so a second
 * call applies the tip radius again.
 */
#include "vekFeatureCorrector.h"

#include "vekArc.h"
#include "vekPlane.h"
#include "vekSphereNew.h"
#include "vekVPoint.h"

namespace {

constexpr int INTERNAL = 0;
constexpr int EXTERNAL = 1;

// A fitted radius of 10 with a tip of 1 becomes 11 on the internal side and 9 on the external
// side.
double CorrectedRadius(double radius, int side, double tipRadius)
{
    return side == INTERNAL ? radius + tipRadius : radius - tipRadius;
}

} // namespace

// Internal means that the probe vector points from the probed point towards the centre, as in a
// bore.
bool vekFeatureCorrector::IsInternal(const vekVPoint& probe, const vekCoordinate& centre)
{
    vekVector towardsCentre;
    probe.GetPoint().GetVectorTo(centre, towardsCentre);
    return probe.GetVector().HasSameSense(towardsCentre);
}

void vekFeatureCorrector::CorrectSphere(vekSphereNew& sphere, const vekVPoint& probe, double tipRadius)
{
    const int side = IsInternal(probe, sphere.GetCenter()) ? INTERNAL : EXTERNAL;
    sphere.SetSurfaceType(side);
    sphere.SetRadius(CorrectedRadius(sphere.GetRadius(), side, tipRadius));
}

void vekFeatureCorrector::CorrectArc(vekArc& arc, const vekVPoint& probe, double tipRadius)
{
    const int side = IsInternal(probe, arc.GetCenter()) ? INTERNAL : EXTERNAL;
    arc.SetMaterialSide(side);
    arc.SetRadius(CorrectedRadius(arc.GetRadius(), side, tipRadius));
}

void vekFeatureCorrector::CorrectSphereLike(vekSphereNew& sphere, const vekSphereNew& reference, double tipRadius)
{
    const int side = reference.GetSurfaceType();
    sphere.SetSurfaceType(side);
    sphere.SetRadius(CorrectedRadius(sphere.GetRadius(), side == INTERNAL ? INTERNAL : EXTERNAL, tipRadius));
}

void vekFeatureCorrector::CorrectArcLike(vekArc& arc, const vekArc& reference, double tipRadius)
{
    const int side = reference.GetMaterialSide();
    arc.SetMaterialSide(side);
    // A reference side of 2 is copied unchanged, but the radius shrinks as for EXTERNAL.
    arc.SetRadius(CorrectedRadius(arc.GetRadius(), side == INTERNAL ? INTERNAL : EXTERNAL, tipRadius));
}

void vekFeatureCorrector::CorrectPlane(vekPlane& plane, const vekVPoint& probe, double tipRadius)
{
    if (!plane.GetNormal().HasSameSense(probe.GetVector()))
    {
        vekVector normal(plane.GetNormal());
        normal.Reverse();
        plane.SetNormal(normal);
    }
    vekCoordinate origin(plane.GetOrigin());
    // The shift runs against the probe vector, not along the plane's normal, which was only
    // matched in sense above.
    origin.MoveAlong(probe.GetVector(), -tipRadius);
    plane.SetOrigin(origin);
}
