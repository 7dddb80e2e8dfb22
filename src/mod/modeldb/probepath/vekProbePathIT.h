#pragma once
// Walks one item list item by item, with exact-kind tests and read-only getters for the
// twenty item kinds. An iterator made over a list owns an alignment stack that follows
// every alignment item it passes; a sub-iterator over a nested list shares its parent's
// stack and never updates it. Reset goes back before the first item and, for an owned
// stack, back to a fresh stack, so a second walk applies the alignments once.
// The list must outlive the iterator. A list changed while it is walked is noticed: Next
// then answers false and HasListChanged true.

#include "vekProbePathKinds.h"

class vekPPAlignmentStack;
class vekSPoint;

class vekProbePathIT
{
public:
    explicit vekProbePathIT(const vekProbePathItemList* list);
    vekProbePathIT(const vekProbePathIT& parent, const vekProbePathItemList* list);
    vekProbePathIT(const vekProbePathIT&) = delete;
    vekProbePathIT& operator=(const vekProbePathIT&) = delete;
    virtual ~vekProbePathIT();

    virtual void Reset();
    // The next item; false past the end (the position still grows) or when the list has
    // changed since the iterator was made.
    virtual bool Next();

    int GetPosition() const { return m_position; }
    int GetCount() const { return m_count; }
    bool HasListChanged() const { return m_listChanged; }
    const vekProbePathItem* GetItem() const { return m_item; }
    // Null when there is no current item.
    const vekPPClassRecord* GetItemClass() const { return m_item != nullptr ? m_itemClass : nullptr; }
    bool IsList() const { return IsKind(vekProbePathItemList::s_classRecord, false); }
    const vekProbePathItemList* GetList() const
    {
        return IsList() ? static_cast<const vekProbePathItemList*>(m_item) : nullptr;
    }
    const vekPPAlignmentStack& GetAlignmentStack() const { return *m_stack; }

    // IsGoTo, GetGoTo and so on: the test is true only for exactly that kind; the getter
    // gives null for any other kind.
#define VEK_PP_IT_CONST_KIND(Kind, Class)                                                                       \
    bool Is##Kind() const { return IsKind(Class::s_classRecord, true); }                                      \
    const Class* Get##Kind() const { return Is##Kind() ? static_cast<const Class*>(m_item) : nullptr; }
    VEK_PP_ITEM_KINDS(VEK_PP_IT_CONST_KIND)
#undef VEK_PP_IT_CONST_KIND

    // The current item's geometry converted from the active alignment into the base
    // frame; false, out unchanged, when the current item is not of the kind.
    bool GetGoToPoint(vekCoordinate& out) const;
    bool GetPtMeasVPoint(vekVPoint& out) const;
    bool GetPtSurfSPoint(vekSPoint& out) const;
    bool GetAlignToolPrimaryAxis(vekVector& out) const;
    bool GetAlignToolSecondaryAxis(vekVector& out) const;
    bool GetScanOnCircleGeometry(vekCoordinate& origin, vekCoordinate& startPos, vekVector& normal) const;

protected:
    vekProbePathItem* GetMutableItem() const { return m_item; }
    bool IsKind(const vekPPClassRecord& record, bool exact) const;

private:
    vekPPAlignmentStack* m_stack;
    bool m_ownsStack;
    const vekProbePathItemList* m_list;
    int m_position = -1;
    int m_count;
    vekProbePathItem* m_item = nullptr;
    const vekPPClassRecord* m_itemClass = nullptr;
    unsigned m_listChanges;
    bool m_listChanged = false;
};
