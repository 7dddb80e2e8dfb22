/*
 * Moves through one item list by index and hands out the current item's geometry in the base
 * frame. Next fetches an item and, in an iterator that owns its alignment stack, lets the stack
 * take in that item before a getter can run. The getters copy the item's own values and convert
 * the copies through the stack, leaving the item untouched. A sub-iterator uses its parent's stack
 * as it stands, so nested items are converted by the alignments the parent has reached.
 */
#include "vekProbePathIT.h"

#include "vekPPAlignmentStack.h"
#include "vekSPoint.h"

vekProbePathIT::vekProbePathIT(const vekProbePathItemList* list)
    : m_stack(new vekPPAlignmentStack())
    , m_ownsStack(true)
    , m_list(list)
    , m_count(list != nullptr ? list->GetCount() : 0)
    , m_listChanges(list != nullptr ? list->GetChangeCount() : 0)
{
}

// Only the stack pointer is copied, so the iterator that owns the stack must outlive this one.
vekProbePathIT::vekProbePathIT(const vekProbePathIT& parent, const vekProbePathItemList* list)
    : m_stack(parent.m_stack)
    , m_ownsStack(false)
    , m_list(list)
    , m_count(list != nullptr ? list->GetCount() : 0)
    , m_listChanges(list != nullptr ? list->GetChangeCount() : 0)
{
}

vekProbePathIT::~vekProbePathIT()
{
    if (m_ownsStack)
        delete m_stack;
}

void vekProbePathIT::Reset()
{
    m_position = -1;
    if (m_ownsStack)
        m_stack->Reset();
}

bool vekProbePathIT::Next()
{
    ++m_position;
    m_item = nullptr;
    // Checked before the item is fetched, because a removal deletes items. If the change count was
    // 4 at construction, a single Add makes it 5 and the walk ends.
    if (m_list != nullptr && m_list->GetChangeCount() != m_listChanges)
        m_listChanged = true;
    if (m_listChanged || m_position >= m_count)
        return false;
    m_item = m_list->GetAt(m_position);
    if (m_item == nullptr)
        return false;
    if (m_ownsStack)
        m_stack->Update(*m_item);
    m_itemClass = m_item->GetRuntimeClass();
    return true;
}

bool vekProbePathIT::IsKind(const vekPPClassRecord& record, bool exact) const
{
    if (m_item == nullptr)
        return false;
    // Records are compared by address, one static record per class, so an item of a derived class
    // fails the exact test but passes the kind-of test.
    return exact ? m_itemClass == &record : m_itemClass->IsKindOf(&record);
}

bool vekProbePathIT::GetGoToPoint(vekCoordinate& out) const
{
    const vekPPGoTo* item = GetGoTo();
    if (item == nullptr)
        return false;
    out = item->GetPoint();
    m_stack->PointToBase(out);
    return true;
}

bool vekProbePathIT::GetPtMeasVPoint(vekVPoint& out) const
{
    const vekPPPtMeas* item = GetPtMeas();
    if (item == nullptr)
        return false;
    out = item->GetVPoint();
    m_stack->VPointToBase(out);
    return true;
}

bool vekProbePathIT::GetPtSurfSPoint(vekSPoint& out) const
{
    const vekPPPtSurf* item = GetPtSurf();
    if (item == nullptr)
        return false;
    vekCoordinate point = item->GetPoint();
    vekVector s = item->GetSVector();
    vekVector normal = item->GetNormal();
    // The point and the two directions take different conversions, since a direction has no
    // position and must not pick up a frame's origin offset.
    m_stack->PointToBase(point);
    m_stack->VectorToBase(s);
    m_stack->VectorToBase(normal);
    out = vekSPoint(point, s, normal);
    return true;
}

bool vekProbePathIT::GetAlignToolPrimaryAxis(vekVector& out) const
{
    const vekPPAlignTool* item = GetAlignTool();
    if (item == nullptr)
        return false;
    out = item->GetPrimaryAxis();
    m_stack->VectorToBase(out);
    return true;
}

bool vekProbePathIT::GetAlignToolSecondaryAxis(vekVector& out) const
{
    const vekPPAlignTool* item = GetAlignTool();
    if (item == nullptr)
        return false;
    out = item->GetSecondaryAxis();
    m_stack->VectorToBase(out);
    return true;
}

bool vekProbePathIT::GetScanOnCircleGeometry(vekCoordinate& origin, vekCoordinate& startPos, vekVector& normal) const
{
    const vekPPScanOnCircle* item = GetScanOnCircle();
    if (item == nullptr)
        return false;
    origin = item->GetOrigin();
    startPos = item->GetStartPos();
    normal = item->GetNormal();
    m_stack->PointToBase(origin);
    m_stack->PointToBase(startPos);
    m_stack->VectorToBase(normal);
    return true;
}
