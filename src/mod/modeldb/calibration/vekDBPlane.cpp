/*
 * Joins a plane feature to the tree: points added here mark the node's bounds dirty, and GetExtent
 * works the new box out from them.
 */
#include "vekDBPlane.h"

#include "vekDBTypeTable.h"
#include "vekVPoint.h"

vekDBPlane::vekDBPlane(const vekString& name, vekTree* parent)
    : vekDBMeasuredShape(name, vekDBTYPE_PLANE, nullptr, true)
{
    // Selected before the parent is known, so that no sibling is deselected for it.
    SetSelectable(true, true);
    SetParentPointer(parent);
}

vekDBPlane::~vekDBPlane() = default;

void vekDBPlane::AssignFrom(const vekDBPlane& other)
{
    AssignFeature(other);
}

void vekDBPlane::AddPoint(const vekCoordinate& point)
{
    MarkBoundsDirty();
    GetPointList().Add(vekVPoint(point));
}

bool vekDBPlane::GetExtent(vekCoordinate& minimum, vekCoordinate& maximum) const
{
    const vekVPointCO& points = GetPointList();
    if (points.GetCount() == 0)
        return false;
    // The box starts inside out, so the first point replaces both corners: a single point (5, 5,
    // 5) gives it as minimum and maximum. ExtendBounds takes the maximum first.
    minimum = vekCoordinate(1e9, 1e9, 1e9);
    maximum = vekCoordinate(-1e9, -1e9, -1e9);
    points.ExtendBounds(maximum, minimum);
    return true;
}

bool vekDBPlane::IsVisible() const
{
    return IsParentDrawable() && IsSelected() && GetPointList().GetCount() > 0;
}
