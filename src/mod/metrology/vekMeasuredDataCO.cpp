/*
 * Holds an ordered list of measured items and the errors computed for them, paired by index. Items
 * arrive as clones, as shared pointers or as surface points built from points with vectors; the
 * bulk operations then pass the call on to the items. CalculateErrors brings the error list to the
 * length of the item list, and Reset empties both together.
 */
#include "vekMeasuredDataCO.h"

#include "vekBox.h"
#include "vekMeasSinglePt.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataPTR.h"
#include "vekMeasuredError.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

vekMeasuredDataCO::vekMeasuredDataCO() : m_alignment("Alignment"), m_fit("Fit"), m_name(-1)
{
}

vekMeasuredDataCO::vekMeasuredDataCO(const vekVPointCO& points) : vekMeasuredDataCO()
{
    AddFromVPoints(points, 0.0, true);
}

// Delegates for the two system names: SetFrom copies items, errors and the name but leaves the
// systems at their defaults.
vekMeasuredDataCO::vekMeasuredDataCO(const vekMeasuredDataCO& other) : vekMeasuredDataCO()
{
    SetFrom(other);
}

vekMeasuredDataCO::~vekMeasuredDataCO() = default;

vekMeasuredData* vekMeasuredDataCO::AddClone(const vekMeasuredData& item)
{
    vekMeasuredData* clone = item.Clone();
    if (!clone)
        return nullptr;
    Append(clone);
    return clone;
}

vekMeasuredData* vekMeasuredDataCO::AddClonePTR(const vekMeasuredDataPTR& pointer)
{
    return pointer.GetData() ? AddClone(*pointer.GetData()) : nullptr;
}

bool vekMeasuredDataCO::AddPTR(const vekMeasuredDataPTR& pointer)
{
    return Append(pointer.GetData());
}

void vekMeasuredDataCO::GetPTR(vekMeasuredDataPTR& pointer, int index) const
{
    pointer = vekMeasuredDataPTR(GetAt(index));
}

bool vekMeasuredDataCO::AddClones(const vekMeasuredDataCO& other)
{
    bool all = true;
    // The count is taken first, so that adding a collection to itself ends after the original
    // items.
    const int count = other.GetCount();
    // AddClone stands left of the &&, so the later items are still cloned after one has failed.
    for (int i = 0; i < count; ++i)
        all = AddClone(*other.GetAt(i)) != nullptr && all;
    return all;
}

bool vekMeasuredDataCO::AddFromVPoints(const vekVPointCO& points, double tipRadius, bool valid)
{
    for (int i = 0; i < points.GetCount(); ++i)
    {
        vekMeasSurfPt800* item = new vekMeasSurfPt800(points.Get(i), tipRadius);
        item->SetValid(valid);
        Append(item);
    }
    return true;
}

void vekMeasuredDataCO::SetFromVPoints(const vekVPointCO& points)
{
    Reset();
    for (int i = 0; i < points.GetCount(); ++i)
        AddClone(vekMeasSurfPt800(points.Get(i), 0.0));
}

void vekMeasuredDataCO::SetFrom(const vekMeasuredDataCO& other)
{
    // Without this test Reset would release the very items that are to be cloned.
    if (&other == this)
        return;
    Reset();
    AddClones(other);
    m_errors.SetFrom(other.m_errors);
    m_name = other.m_name;
}

bool vekMeasuredDataCO::IsEqual(const vekMeasuredDataCO& other) const
{
    return ItemsEqual(other);
}

void vekMeasuredDataCO::TransformToCsy(const vekCoordinateSystem& system)
{
    m_alignment.Assign(system);
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->TransformToCsy(system);
}

void vekMeasuredDataCO::TransformFromCsy(const vekCoordinateSystem& system)
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->TransformFromCsy(system);
}

void vekMeasuredDataCO::TransformMeasuredToCsy(const vekCoordinateSystem& system)
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->TransformMeasuredToCsy(system);
}

void vekMeasuredDataCO::TransformMeasuredFromCsy(const vekCoordinateSystem& system)
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->TransformMeasuredFromCsy(system);
}

void vekMeasuredDataCO::SetSurfaceOffset(double offset)
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->SetSurfaceOffset(offset);
}

void vekMeasuredDataCO::AddSurfaceOffset(double offset)
{
    // Each item adds to its own offset: 0.5 and 1.0 with 0.2 added become 0.7 and 1.2.
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->SetSurfaceOffset(GetAt(i)->GetSurfaceOffset() + offset);
}

void vekMeasuredDataCO::SetErrorMode(int16_t mode)
{
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->SetErrorMode(mode);
}

void vekMeasuredDataCO::CalculateErrors(const vekCoordinateSystem& system)
{
    m_fit.Assign(system);
    const int count = GetCount();
    // With 5 old errors and 3 items the last 2 go; with 2 old errors and 3 items the loop reuses
    // or replaces 2 and appends the third, so index i fits in both lists.
    m_errors.Shrink(count);
    for (int i = 0; i < count; ++i)
    {
        // A fresh error for every item: an item whose kind computes nothing keeps it
        // default, that is not calculated. An earlier error that only this collection holds
        // is reset and used again (a fit computes the errors many times); one that someone
        // else still holds is replaced.
        vekMeasuredError* old = m_errors.GetAt(i);
        if (old && old->GetRefCount() == 1)
        {
            *old = vekMeasuredError();
            GetAt(i)->CalculateErrorInCsy(system, *old);
            continue;
        }
        vekMeasuredError error;
        GetAt(i)->CalculateErrorInCsy(system, error);
        if (old)
            m_errors.Replace(i, new vekMeasuredError(error));
        else
            m_errors.AddError(error);
    }
}

void vekMeasuredDataCO::GetVPoints(vekVPointCO& points, bool includeInvalid, int which) const
{
    points.Reset();
    for (int i = 0; i < GetCount(); ++i)
    {
        // Items that are not single points are passed over, so positions in the list can differ
        // from item indices.
        const auto* single = dynamic_cast<const vekMeasSinglePt*>(GetAt(i));
        if (!single || (!includeInvalid && !single->IsValid()))
            continue;
        if (which == 1)
            points.Add(vekVPoint(single->GetMeasuredPoint().GetTouchPointConst(),
                                 single->GetMeasuredPoint().GetAttackVector()));
        else if (which == 0)
            points.Add(single->GetNominal());
    }
}

void vekMeasuredDataCO::GetBoundingBox(vekBox& box) const
{
    // The starting values are inverted so that the first valid point replaces both; coordinates
    // have to lie within 1e9 of zero. Points at X 2 and 6 give a depth of 4 and a middle of 4.
    vekCoordinate minimum(1e9, 1e9, 1e9);
    vekCoordinate maximum(-1e9, -1e9, -1e9);
    for (int i = 0; i < GetCount(); ++i)
    {
        const auto* single = dynamic_cast<const vekMeasSinglePt*>(GetAt(i));
        if (!single || !single->IsValid())
            continue;
        minimum.SetToMin(single->GetMeasuredPoint().GetTouchPointConst());
        maximum.SetToMax(single->GetMeasuredPoint().GetTouchPointConst());
    }
    box.SetDepth(maximum.GetX() - minimum.GetX());
    box.SetWidth(maximum.GetY() - minimum.GetY());
    box.SetHeight(maximum.GetZ() - minimum.GetZ());
    box.SetPosition(vekCoordinate((maximum.GetX() + minimum.GetX()) / 2, (maximum.GetY() + minimum.GetY()) / 2,
                                  (maximum.GetZ() + minimum.GetZ()) / 2));
    // With its Z along the global X and its X along the global Y, a right-handed box has its own Y
    // along the global Z.
    box.SetZAxis(vekVector(1.0, 0.0, 0.0));
    box.SetXAxis(vekVector(0.0, 1.0, 0.0));
}

void vekMeasuredDataCO::Reset()
{
    vekCountedPointerCO<vekMeasuredData>::Reset();
    // Errors are paired with items by index, so they mean nothing once the items are gone.
    m_errors.Reset();
}

void vekMeasuredDataCO::Reserve(int)
{
    // The number is ignored and the collection emptied, so a call belongs before the first item is
    // added.
    Reset();
}
