/*
 * Fits a sphere to the probed points of a multi-point item and compares its centre with the
 * nominal one. The fit is kept in a cache: Invalidate marks it empty, and the getters and error
 * calculations call Update first, which refits only when the mark is set. Both spheres are
 * mutable, so these const calls can change the nominal as well as the fit.
 */
#include "vekMeasSphere860.h"

#include "vekClassInfo.h"
#include "vekCoordinateSystem.h"
#include "vekFeatureCalcs.h"
#include "vekFeatureCorrector.h"
#include "vekMeasPt830.h"
#include "vekMeasuredDataCOPointIT.h"
#include "vekMeasuredError.h"

const vekClassInfo vekMeasSphere860::s_classInfo("vekMeasSphere860", &vekMeasSphere860::CreateDefault,
                                                 &vekMeasMultiPt::s_classInfo);

vekClassBase* vekMeasSphere860::CreateDefault()
{
    return new vekMeasSphere860();
}

const vekClassInfo* vekMeasSphere860::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasSphere860::vekMeasSphere860()
{
    Invalidate();
}

vekMeasSphere860::vekMeasSphere860(const vekMeasSphere860& other)
    : vekMeasMultiPt(other), m_nominal(other.m_nominal), m_measured(other.m_measured)
{
}

vekMeasSphere860::~vekMeasSphere860() = default;

vekMeasSphere860* vekMeasSphere860::Clone() const
{
    return new vekMeasSphere860(*this);
}

void vekMeasSphere860::TransformToCsy(const vekCoordinateSystem& system)
{
    vekCoordinate centre(m_nominal.GetCenter());
    system.PointToCsy(centre);
    m_nominal.SetCenter(centre);
    vekMeasMultiPt::TransformToCsy(system);
}

void vekMeasSphere860::TransformFromCsy(const vekCoordinateSystem& system)
{
    vekCoordinate centre(m_nominal.GetCenter());
    system.PointFromCsy(centre);
    m_nominal.SetCenter(centre);
    vekMeasMultiPt::TransformFromCsy(system);
}

void vekMeasSphere860::Invalidate() const
{
    // The negative radius is the mark HasMeasuredSphere tests for; a radius of 0 would count as a
    // fit.
    m_measured.SetRadius(-1.0);
}

void vekMeasSphere860::Update() const
{
    if (HasMeasuredSphere() || PointsForFit().GetCount() == 0)
        return;
    const vekMeasSinglePt* first = vekFeatureCorrector::FindFirstSurfacePoint(PointsForFit());
    // Without a surface point there is no tip radius to correct with, so the mark stays and the
    // error comes out as not calculated.
    if (!first)
        return;
    vekFeatureCorrector::CorrectSphere(m_nominal, first->GetNominal(), 0.0);
    vekMeasuredDataCOPointIT touches(PointsForFit(), 1);
    if (vekFeatureCalcs(touches).CalculateSphere(m_measured))
        vekFeatureCorrector::CorrectSphereLike(m_measured, m_nominal, first->GetMeasuredPoint().GetTipRadius());
}

bool vekMeasSphere860::ErrorOfCentre(const vekCoordinate& centre, vekMeasuredError& error) const
{
    if (!HasMeasuredSphere())
    {
        // No fitted sphere: no error from a centre that was never measured.
        error.SetCalculated(false);
        return true;
    }
    vekMeasPt830 point;
    point.Set(m_nominal.GetCenter(), vekVector(0.0, 0.0, 1.0), 0.0, centre, 0.0);
    // The temporary point computes the error in this item's place, so it needs this item's
    // tolerance and weight.
    point.SetTolerance(GetToleranceConst());
    point.SetWeight(GetWeight());
    return point.CalculateError(error);
}

bool vekMeasSphere860::CalculateError(vekMeasuredError& error) const
{
    Update();
    return ErrorOfCentre(m_measured.GetCenter(), error);
}

bool vekMeasSphere860::CalculateErrorInCsy(const vekCoordinateSystem& system, vekMeasuredError& error) const
{
    Update();
    vekCoordinate centre(m_measured.GetCenter());
    // Only this copy of the measured centre is moved; the cached fit and the nominal stay in their
    // own system.
    system.PointToCsy(centre);
    return ErrorOfCentre(centre, error);
}

bool vekMeasSphere860::IsValid() const
{
    // Four unknowns, the centre's three coordinates and the radius, need at least 4 points.
    return GetValid() && GetPointsConst().GetCount() > 3;
}

const vekSphereNew& vekMeasSphere860::GetMeasuredSphere() const
{
    Update();
    return m_measured;
}

const vekSphereNew& vekMeasSphere860::GetNominalSphere() const
{
    Update();
    return m_nominal;
}

void vekMeasSphere860::SetNominalSphere(const vekSphereNew& sphere)
{
    m_nominal = sphere;
    // With no points the nominal stays as given; Update settles its side once there are points to
    // fit.
    if (PointsForFit().GetCount() == 0)
        return;
    if (const vekMeasSinglePt* first = vekFeatureCorrector::FindFirstSurfacePoint(PointsForFit()))
        vekFeatureCorrector::CorrectSphere(m_nominal, first->GetNominal(), 0.0);
}
