/*
 * Corrects fitted spheres, arcs and planes for the radius of the probe tip, moving them from the
 * tip centres to the touched surface. The FromData methods take the first valid surface point,
 * turn it into a probe point and direction, and pass that with its tip radius to the matching
 * Correct method. The Like methods take the side from an already classified reference instead.
 * Features are changed in place, so a second call corrects them again.
 */
#include "vekFeatureCorrector.h"

#include "vekArc.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekPlane.h"
#include "vekSphereNew.h"
#include "vekVPoint.h"

namespace {

constexpr int INTERNAL = 0;
constexpr int EXTERNAL = 1;

double CorrectedRadius(double radius, int side, double tipRadius)
{
    // In a hole of radius 10, a tip of radius 1 has its centres at 9, and 9 + 1 restores 10;
    // around a shaft of radius 10 they lie at 11, and 11 - 1 does.
    return side == INTERNAL ? radius + tipRadius : radius - tipRadius;
}

} // namespace

bool vekFeatureCorrector::IsInternal(const vekVPoint& probe, const vekCoordinate& centre)
{
    vekVector towardsCentre;
    probe.GetPoint().GetVectorTo(centre, towardsCentre);
    // The probe vector must point away from the material. With the centre at 0 and a touch at x =
    // 10, a vector along -x points to the centre and means internal.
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
    // The reference's side is stored unchanged, but for the radius any value other than INTERNAL
    // counts as external.
    sphere.SetSurfaceType(side);
    sphere.SetRadius(CorrectedRadius(sphere.GetRadius(), side == INTERNAL ? INTERNAL : EXTERNAL, tipRadius));
}

void vekFeatureCorrector::CorrectArcLike(vekArc& arc, const vekArc& reference, double tipRadius)
{
    const int side = reference.GetMaterialSide();
    arc.SetMaterialSide(side);
    arc.SetRadius(CorrectedRadius(arc.GetRadius(), side == INTERNAL ? INTERNAL : EXTERNAL, tipRadius));
}

void vekFeatureCorrector::CorrectPlane(vekPlane& plane, const vekVPoint& probe, double tipRadius)
{
    // The normal is first brought to the probe's side, away from the material; its line does not
    // change.
    if (!plane.GetNormal().HasSameSense(probe.GetVector()))
    {
        vekVector normal(plane.GetNormal());
        normal.Reverse();
        plane.SetNormal(normal);
    }
    vekCoordinate origin(plane.GetOrigin());
    // The negative distance moves the origin into the material: at z = 5 with the probe vector
    // along +z and tip radius 1, it ends at z = 4.
    origin.MoveAlong(probe.GetVector(), -tipRadius);
    plane.SetOrigin(origin);
}

const vekMeasSinglePt* vekFeatureCorrector::FindFirstSurfacePoint(const vekMeasuredDataCO& data)
{
    for (int i = 0; i < data.GetCount(); ++i)
    {
        const vekMeasuredData* item = data.GetAt(i);
        // The class check has to come before the cast, since static_cast verifies nothing at run
        // time. The returned pointer still belongs to the collection.
        if (item && item->IsKindOf(&vekMeasSurfPt800::s_classInfo) && item->IsValid())
            return static_cast<const vekMeasSinglePt*>(item);
    }
    return nullptr;
}

vekVPoint vekFeatureCorrector::GetProbeVPoint(const vekMeasSinglePt& item)
{
    vekVector towardsApproach = item.GetMeasuredPoint().GetAttackVector();
    // The attack vector runs towards the surface, so it is reversed: (0, 0, -1) becomes (0, 0, 1).
    // IsInternal and CorrectPlane rely on this sense; without it the sides would swap.
    towardsApproach.Reverse();
    return vekVPoint(item.GetMeasuredPoint().GetTouchPointConst(), towardsApproach);
}

bool vekFeatureCorrector::CorrectSphereFromData(vekSphereNew& sphere, const vekMeasuredDataCO& data)
{
    const vekMeasSinglePt* first = FindFirstSurfacePoint(data);
    // Without a usable point the sphere is left untouched.
    if (!first)
        return false;
    CorrectSphere(sphere, GetProbeVPoint(*first), first->GetMeasuredPoint().GetTipRadius());
    return true;
}

bool vekFeatureCorrector::CorrectArcFromData(vekArc& arc, const vekMeasuredDataCO& data)
{
    const vekMeasSinglePt* first = FindFirstSurfacePoint(data);
    if (!first)
        return false;
    // One point decides side and tip radius for the whole arc, so the order of the data matters
    // when points differ.
    CorrectArc(arc, GetProbeVPoint(*first), first->GetMeasuredPoint().GetTipRadius());
    return true;
}

bool vekFeatureCorrector::CorrectPlaneFromData(vekPlane& plane, const vekMeasuredDataCO& data)
{
    const vekMeasSinglePt* first = FindFirstSurfacePoint(data);
    if (!first)
        return false;
    // Here the point supplies only a direction and a tip radius; CorrectPlane does not use its
    // position.
    CorrectPlane(plane, GetProbeVPoint(*first), first->GetMeasuredPoint().GetTipRadius());
    return true;
}
