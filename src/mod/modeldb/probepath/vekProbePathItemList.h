#pragma once
// A probe-path item that owns an ordered list of items. Removing an item or destroying the
// list deletes the items. Indices outside the list are refused: GetAt gives null, RemoveAt
// does nothing.

#include "vekDListVoidPtr.h"
#include "vekProbePathItem.h"

#include <memory>

class vekProbePathItemList : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekProbePathItemList();
    // Guid and name, then a clone of every item in order; an item without a copy of its own
    // is left out, so the copy never holds an empty entry.
    vekProbePathItemList(const vekProbePathItemList& other);
    ~vekProbePathItemList() override;

    // Appends the item (null refused); the list owns it.
    void Add(vekProbePathItem* item);
    void Add(std::unique_ptr<vekProbePathItem> item) { Add(item.release()); }
    // Before the item at the index when it is within the list; else appended.
    void InsertAt(vekProbePathItem* item, int index);
    // Deletes the item at the index; nothing for an index outside the list.
    void RemoveAt(int index);
    int GetCount() const;
    // The item at the index (the list keeps it); null outside the list.
    vekProbePathItem* GetAt(int index) const;
    // Index of the first item whose Validate is not 0; -1 when all are sound.
    int FindFirstInvalid() const;
    // Changes each time the list's content changes, so that a walk can notice it.
    unsigned GetChangeCount() const { return m_changes; }

private:
    mutable vekDListVoidPtr m_items;
    unsigned m_changes = 0;
};
