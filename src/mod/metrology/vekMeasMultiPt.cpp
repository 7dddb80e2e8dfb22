/*
 * Owns the probed points of a feature and routes access to them through two virtual hooks,
 * Invalidate and Update. Changing routes call Invalidate before touching the points, and
 * GetPointsConst calls Update before handing them out. A derived kind that caches a fit overrides
 * the hooks.
 */
#include "vekMeasMultiPt.h"

#include "vekClassInfo.h"

const vekClassInfo vekMeasMultiPt::s_classInfo("vekMeasMultiPt", &vekMeasMultiPt::CreateDefault,
                                               &vekMeasuredData::s_classInfo);

vekClassBase* vekMeasMultiPt::CreateDefault()
{
    return new vekMeasMultiPt();
}

const vekClassInfo* vekMeasMultiPt::GetClassInfo() const
{
    return &s_classInfo;
}

vekMeasMultiPt::vekMeasMultiPt() = default;

vekMeasMultiPt::vekMeasMultiPt(const vekMeasMultiPt& other) : vekMeasuredData(other), m_points(other.m_points)
{
}

vekMeasMultiPt::~vekMeasMultiPt() = default;

void vekMeasMultiPt::TransformToCsy(const vekCoordinateSystem& system)
{
    Invalidate();
    m_points.TransformToCsy(system);
}

void vekMeasMultiPt::TransformFromCsy(const vekCoordinateSystem& system)
{
    Invalidate();
    m_points.TransformFromCsy(system);
}

void vekMeasMultiPt::TransformMeasuredToCsy(const vekCoordinateSystem& system)
{
    // A fit depends on the measured points, so moving them alone also makes it stale.
    Invalidate();
    m_points.TransformMeasuredToCsy(system);
}

void vekMeasMultiPt::TransformMeasuredFromCsy(const vekCoordinateSystem& system)
{
    Invalidate();
    m_points.TransformMeasuredFromCsy(system);
}

// Const, so an override has to keep its stale mark in a mutable member.
void vekMeasMultiPt::Invalidate() const
{
}

void vekMeasMultiPt::Update() const
{
}

vekMeasuredDataCO& vekMeasMultiPt::GetPoints()
{
    // The mark is set at this call, not when the points change, so a reference kept across a later
    // Update must be fetched again before further changes.
    Invalidate();
    return m_points;
}

const vekMeasuredDataCO& vekMeasMultiPt::GetPointsConst() const
{
    Update();
    return m_points;
}
