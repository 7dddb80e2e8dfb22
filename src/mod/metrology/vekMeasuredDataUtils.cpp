/*
 * Turns runs of measured items into circle or sphere features and back, and derives nominals and
 * approach points from shapes. For circles and spheres, Group and SetNominals hold the loops, and
 * the public methods pass in lambdas for what differs between the shapes. Grouping and flattening
 * put clones into out, while the nominal and approach methods write into the items they are given.
 * ApplyNominals reads each feature's own nominal shape, so that shape must be set before the call.
 */
#include "vekMeasuredDataUtils.h"

#include "vekArc.h"
#include "vekFeatureCalcs.h"
#include "vekMeasCircle850.h"
#include "vekMeasSinglePt.h"
#include "vekMeasSphere860.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredDataCOPointIT.h"
#include "vekMeasuredPointCO.h"
#include "vekPlane.h"
#include "vekSphereNew.h"
#include "vekStringArray.h"

#include <memory>

namespace {

// Tip radii below this take an approach distance of 1.
constexpr double SMALLEST_TIP = 0.01;

// Groups runs of count single points into features (set up by prepare), each nominal fitted
// by fit.
template <class Feature, class Prepare, class Fit>
void Group(const vekMeasuredDataCO& source, vekMeasuredDataCO& out, int count, Prepare prepare, Fit fit)
{
    // A count of 0 would make the step i += count - 1 cancel the loop's own ++i, so the loop would
    // never end.
    if (count < 1)
        return;
    for (int i = 0; i < source.GetCount(); ++i)
    {
        const vekMeasuredData* item = source.GetAt(i);
        if (dynamic_cast<const Feature*>(item))
        {
            out.AddClone(*item);
            continue;
        }
        if (!dynamic_cast<const vekMeasSinglePt*>(item))
            continue;
        // With 7 single points and a count of 3, runs start at 0 and 3; at 6 the check 6 + 3 > 7
        // ends the grouping and the last point is not used.
        if (i + count > source.GetCount())
            return;
        Feature feature;
        prepare(feature);
        vekMeasuredDataCO& points = feature.GetPoints();
        // Only the first item of a run was tested for its type; the ones after it are cloned into
        // the feature whatever they are.
        for (int k = 0; k < count; ++k)
            points.AddClone(*source.GetAt(i + k));
        // The loop's ++i adds the last step, so the next pass starts at the item after the run:
        // from 0 with a count of 3, i becomes 2 and then 3.
        i += count - 1;
        vekMeasuredDataCOPointIT nominals(points, 0);
        fit(feature, nominals);
        // The clone is taken after the fit, because a nominal set on the local feature later would
        // not reach out. A feature whose fit failed is added too, without a fitted nominal.
        out.AddClone(feature);
    }
}

// The unit vector from the centre towards the point, reversed for an internal feature; the
// nearest feature point lies the radius along it from the centre.
bool Radial(const vekCoordinate& centre, const vekCoordinate& point, bool internal, vekVector& v)
{
    if (!centre.GetVectorTo(point, v))
        return false;
    if (internal)
        v.Reverse();
    return true;
}

// Asks nominalOf for a nominal at each single point's touch point. When it answers false, the item
// keeps its former nominal and approach point; items that are not single points are passed over.
template <class Nominal>
void SetNominals(vekMeasuredDataCO& data, Nominal nominalOf)
{
    for (int i = 0; i < data.GetCount(); ++i)
    {
        auto* single = dynamic_cast<vekMeasSinglePt*>(data.GetAt(i));
        if (!single)
            continue;
        vekVPoint nominal;
        if (!nominalOf(single->GetMeasuredPoint().GetTouchPointConst(), nominal))
            continue;
        single->SetNominal(nominal);
        vekMeasuredPoint& measured = single->GetMeasuredPoint();
        // The approach point starts from the measured touch point, not from the nominal point, and
        // uses the nominal's vector after any reversal for an internal feature.
        measured.GetTouchPointConst().OffsetAlong(nominal.GetVector(), 1.0, measured.GetApproachPoint());
    }
}

} // namespace

void vekMeasuredDataUtils::GroupIntoSpheres(const vekMeasuredDataCO& source, vekMeasuredDataCO& out, int count)
{
    Group<vekMeasSphere860>(
        source, out, count, [](vekMeasSphere860&) {},
        [](vekMeasSphere860& feature, vekMeasuredDataCOPointIT& nominals) {
            vekSphereNew fitted;
            if (vekFeatureCalcs(nominals).CalculateSphere(fitted))
                feature.SetNominalSphere(fitted);
        });
}

void vekMeasuredDataUtils::GroupIntoCircles(const vekMeasuredDataCO& source, vekMeasuredDataCO& out, int count)
{
    // Projection is switched off in the prepare step, before any points are added or the arc is
    // fitted.
    Group<vekMeasCircle850>(
        source, out, count, [](vekMeasCircle850& feature) { feature.SetProjectOntoNominalPlane(false); },
        [](vekMeasCircle850& feature, vekMeasuredDataCOPointIT& nominals) {
            vekArc fitted;
            if (vekFeatureCalcs(nominals).CalculateArc(fitted))
                feature.SetNominalCircle(fitted);
        });
}

void vekMeasuredDataUtils::Flatten(const vekMeasuredDataCO& source, vekMeasuredDataCO& out)
{
    // The count is read at every step, so out must not be source: the added clones would keep
    // extending the walk.
    for (int i = 0; i < source.GetCount(); ++i)
    {
        const vekMeasuredData* item = source.GetAt(i);
        const auto* feature = dynamic_cast<const vekMeasMultiPt*>(item);
        if (!feature)
        {
            out.AddClone(*item);
            continue;
        }
        // Only one level is opened: a feature held among these points would be cloned whole.
        const vekMeasuredDataCO& points = feature->GetPointsConst();
        vekMeasuredData* first = nullptr;
        for (int k = 0; k < points.GetCount(); ++k)
        {
            vekMeasuredData* added = out.AddClone(*points.GetAt(k));
            if (!first)
                first = added;
        }
        // The comments go to the clone in out, not to the source point. A feature without points
        // has no clone to carry them, so its comments are not passed on.
        if (first && feature->HasComments())
            first->SetComments(*feature->GetComments());
    }
}

void vekMeasuredDataUtils::ApplyNominals(vekMeasuredDataCO& data)
{
    for (int i = 0; i < data.GetCount(); ++i)
    {
        if (auto* sphere = dynamic_cast<vekMeasSphere860*>(data.GetAt(i)))
            SetNominalsFromSphere(sphere->GetNominalSphere(), sphere->GetPoints());
        else if (auto* circle = dynamic_cast<vekMeasCircle850*>(data.GetAt(i)))
            SetNominalsFromCircle(circle->GetNominalCircle(), circle->GetPoints());
    }
}

void vekMeasuredDataUtils::SetNominalsFromCircle(const vekArc& circle, vekMeasuredDataCO& data)
{
    SetNominals(data, [&circle](const vekCoordinate& touch, vekVPoint& nominal) {
        vekCoordinate foot;
        // The touch point is first brought into the circle's plane, so height along the axis plays
        // no part. With centre (0,0,0), axis Z, radius 10 and touch point (12,0,3), the foot is
        // (12,0,0), the vector points along +X and the nominal point is (10,0,0).
        touch.GetProjectionOntoPlane(circle.GetCenter(), circle.GetAxis(), foot);
        vekVector v;
        if (!circle.GetCenter().GetVectorTo(foot, v))
            return false;
        vekCoordinate point;
        circle.GetCenter().OffsetAlong(v, circle.GetRadius(), point);
        // The reversal must come after the nominal point is computed; reversed earlier, the vector
        // would put that point on the far side of the centre. In the example above, material side
        // 0 gives (10,0,0) with a vector along -X.
        if (circle.GetMaterialSide() == 0)
            v.Reverse();
        nominal = vekVPoint(point, v);
        return true;
    });
}

void vekMeasuredDataUtils::SetNominalsFromSphere(const vekSphereNew& sphere, vekMeasuredDataCO& data)
{
    SetNominals(data, [&sphere](const vekCoordinate& touch, vekVPoint& nominal) {
        vekVector v;
        // Without a direction from the centre to the touch point there is no nearest sphere point,
        // so the item is left as it was.
        if (!sphere.GetCenter().GetVectorTo(touch, v))
            return false;
        vekCoordinate point;
        sphere.GetCenter().OffsetAlong(v, sphere.GetRadius(), point);
        // As with the circle, the vector turns only once the point on the surface is fixed.
        if (sphere.GetSurfaceType() == 0)
            v.Reverse();
        nominal = vekVPoint(point, v);
        return true;
    });
}

void vekMeasuredDataUtils::SetNominalsFromPlane(const vekPlane& plane, vekMeasuredDataCO& data)
{
    for (int i = 0; i < data.GetCount(); ++i)
    {
        auto* single = dynamic_cast<vekMeasSinglePt*>(data.GetAt(i));
        if (!single)
            continue;
        vekCoordinate foot;
        // Unlike the circle and sphere versions, this sets the nominal alone and leaves the
        // approach point as it was.
        single->GetMeasuredPoint().GetTouchPointConst().GetProjectionOntoPlane(plane.GetOrigin(), plane.GetNormal(), foot);
        single->SetNominal(vekVPoint(foot, plane.GetNormal()));
    }
}

void vekMeasuredDataUtils::SetApproachFromCircle(const vekArc& circle, vekMeasuredPointCO& points)
{
    for (int i = 0; i < points.GetCount(); ++i)
    {
        vekMeasuredPoint& point = *points.GetAt(i);
        vekCoordinate foot;
        point.GetTouchPointConst().GetProjectionOntoPlane(circle.GetCenter(), circle.GetAxis(), foot);
        vekVector v;
        // The approach starts at the foot in the circle's plane, so it lies in that plane even
        // when the touch point does not. A point for which Radial finds no direction keeps its
        // approach point.
        if (Radial(circle.GetCenter(), foot, circle.GetMaterialSide() == 0, v))
            SetApproachAlong(foot, v, point);
    }
}

void vekMeasuredDataUtils::SetApproachFromSphere(const vekSphereNew& sphere, vekMeasuredPointCO& points)
{
    for (int i = 0; i < points.GetCount(); ++i)
    {
        vekMeasuredPoint& point = *points.GetAt(i);
        vekVector v;
        if (Radial(sphere.GetCenter(), point.GetTouchPointConst(), sphere.GetSurfaceType() == 0, v))
            SetApproachAlong(point.GetTouchPointConst(), v, point);
    }
}

void vekMeasuredDataUtils::SetApproachAlong(const vekCoordinate& start, const vekVector& vector, vekMeasuredPoint& point)
{
    // The comparison is strict: a tip radius of 0.005 gives a distance of 1, while exactly 0.01 is
    // used as it is.
    const double distance = point.GetTipRadius() < SMALLEST_TIP ? 1.0 : point.GetTipRadius();
    start.OffsetAlong(vector, distance, point.GetApproachPoint());
}
