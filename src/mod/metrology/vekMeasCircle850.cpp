/*
 * Fits a circle to the touch points on demand and keeps it until Invalidate. The getters of both
 * circles and the error calculations run Update first, which changes mutable members, so even
 * const calls can write to the object. The error itself is worked out by a temporary measured line
 * along the nominal axis, with the fitted centre as its measured point.
 */
#include "vekMeasCircle850.h"

#include "vekClassInfo.h"
#include "vekCoordinateSystem.h"
#include "vekFeatureCalcs.h"
#include "vekFeatureCorrector.h"
#include "vekMeasLine840.h"
#include "vekMeasuredDataCOPointIT.h"
#include "vekMeasuredError.h"
#include "vekMeasuredPointCO.h"
#include "vekMeasuredPointCOPointIT.h"

const vekClassInfo vekMeasCircle850::s_classInfo("vekMeasCircle850", &vekMeasCircle850::CreateDefault,
                                                 &vekMeasMultiPt::s_classInfo);

vekClassBase* vekMeasCircle850::CreateDefault()
{
    return new vekMeasCircle850();
}

const vekClassInfo* vekMeasCircle850::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasCircle850::vekMeasCircle850()
{
    Invalidate();
}

vekMeasCircle850::vekMeasCircle850(const vekMeasCircle850& other)
    : vekMeasMultiPt(other), m_nominal(other.m_nominal), m_measured(other.m_measured), m_project(other.m_project)
{
}

vekMeasCircle850::~vekMeasCircle850() = default;

vekMeasCircle850* vekMeasCircle850::Clone() const
{
    return new vekMeasCircle850(*this);
}

void vekMeasCircle850::TransformToCsy(const vekCoordinateSystem& system)
{
    m_nominal.Transform(system, true);
    vekMeasMultiPt::TransformToCsy(system);
}

void vekMeasCircle850::TransformFromCsy(const vekCoordinateSystem& system)
{
    m_nominal.Transform(system, false);
    vekMeasMultiPt::TransformFromCsy(system);
}

void vekMeasCircle850::Invalidate() const
{
    // The negative radius is the mark that HasMeasuredCircle tests. The centre is not reset, so it
    // means nothing until that test passes.
    m_measured.SetRadius(-1.0);
}

void vekMeasCircle850::Update() const
{
    if (HasMeasuredCircle() || PointsForFit().GetCount() == 0)
        return;
    const vekMeasSinglePt* first = vekFeatureCorrector::FindFirstSurfacePoint(PointsForFit());
    if (!first)
        return;
    // Must come before the fit: the projection uses the centre and axis of the nominal circle, and
    // the final correction takes that circle as its reference.
    vekFeatureCorrector::CorrectArc(m_nominal, first->GetNominal(), 0.0);
    bool fitted = false;
    if (!m_project)
    {
        vekMeasuredDataCOPointIT touches(PointsForFit(), 1);
        fitted = vekFeatureCalcs(touches).CalculateArc(m_measured);
    }
    else
    {
        // The touch points projected onto the nominal plane.
        vekMeasuredPointCO projected;
        vekMeasuredDataCOPointIT touches(PointsForFit(), 1);
        touches.Reset();
        while (touches.Next())
        {
            vekMeasuredPoint point;
            // Only the touch point is filled in. The tip radius is left out here and enters once,
            // in the correction after the fit.
            touches.GetCoordinate().GetProjectionOntoPlane(m_nominal.GetCenter(), m_nominal.GetAxis(), point.GetTouchPoint());
            projected.AddCopy(point);
        }
        vekMeasuredPointCOPointIT inPlane(projected);
        fitted = vekFeatureCalcs(inPlane).CalculateArc(m_measured);
    }
    // One tip radius corrects the whole circle, so all touches are treated as if made with the tip
    // of the first surface point.
    if (fitted)
        vekFeatureCorrector::CorrectArcLike(m_measured, m_nominal, first->GetMeasuredPoint().GetTipRadius());
}

bool vekMeasCircle850::ErrorOfCentre(const vekCoordinate& centre, vekMeasuredError& error) const
{
    if (!HasMeasuredCircle())
    {
        // No fitted circle: no error from a centre that was never measured.
        error.SetCalculated(false);
        // True is returned here too, so a caller must read the calculated flag to recognise this
        // case.
        return true;
    }
    vekMeasLine840 axis;
    // Displacement along the axis does not count: with the nominal centre at the origin and the
    // axis along Z, a measured centre at (3, 4, 7) lies 5 away.
    axis.Set(m_nominal.GetCenter(), m_nominal.GetAxis(), 0.0, centre, 0.0);
    axis.SetErrorMode(GetErrorMode());
    axis.SetTolerance(GetToleranceConst());
    axis.SetWeight(GetWeight());
    return axis.CalculateError(error);
}

bool vekMeasCircle850::CalculateError(vekMeasuredError& error) const
{
    Update();
    return ErrorOfCentre(m_measured.GetCenter(), error);
}

bool vekMeasCircle850::CalculateErrorInCsy(const vekCoordinateSystem& system, vekMeasuredError& error) const
{
    Update();
    vekCoordinate centre(m_measured.GetCenter());
    // Works on a copy, so the kept circle stays as fitted. The nominal circle is not converted
    // here; the centre is compared with it as stored.
    system.PointToCsy(centre);
    return ErrorOfCentre(centre, error);
}

bool vekMeasCircle850::IsValid() const
{
    // Three points are the fewest that fix a circle. No fit is run, so true does not promise a
    // measured circle.
    return GetValid() && GetPointsConst().GetCount() > 2;
}

const vekArc& vekMeasCircle850::GetMeasuredCircle() const
{
    Update();
    return m_measured;
}

const vekArc& vekMeasCircle850::GetNominalCircle() const
{
    // Update may correct the nominal circle, so it runs before the circle is handed out.
    Update();
    return m_nominal;
}

void vekMeasCircle850::SetNominalCircle(const vekArc& circle)
{
    m_nominal.Copy(circle);
}
