/*
 * Keeps the owned items in a pointer list that frees them through a delete callback. Access by
 * index first seeks the list's one current position and then works on it, so even const reads move
 * that position. Each change that takes effect raises the count that iterators compare.
 */
#include "vekProbePathItemList.h"

VEK_PP_DEFINE_CLASS(vekProbePathItemList, vekProbePathItem)

namespace
{
void DeleteItem(int32_t /*userData*/, void* item)
{
    // The cast must name the base type the pointers were stored as; the virtual destructor then
    // reaches the real class.
    delete static_cast<vekProbePathItem*>(item);
}
} // namespace

vekProbePathItemList::vekProbePathItemList() : m_items(DeleteItem, 0) {}

vekProbePathItemList::vekProbePathItemList(const vekProbePathItemList& other)
    : vekProbePathItem(other), m_items(DeleteItem, 0)
{
    for (int i = 0; i < other.GetCount(); ++i)
        Add(other.GetAt(i)->Clone());
}

vekProbePathItemList::~vekProbePathItemList() = default;

void vekProbePathItemList::Add(vekProbePathItem* item)
{
    if (item == nullptr)
        return;
    m_items.Append(item);
    ++m_changes;
}

void vekProbePathItemList::InsertAt(vekProbePathItem* item, int index)
{
    if (item == nullptr)
        return;
    // With 3 items, index 1 puts the new one before the second, while 3 or -1 appends it, so a
    // non-null item is never dropped.
    if (index >= 0 && index < GetCount() && m_items.Seek(index))
        m_items.InsertBeforeCurrent(item);
    else
        m_items.Append(item);
    ++m_changes;
}

void vekProbePathItemList::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount() || !m_items.Seek(index))
        return;
    m_items.RemoveCurrent();
    ++m_changes;
}

int vekProbePathItemList::GetCount() const
{
    return m_items.GetCount();
}

vekProbePathItem* vekProbePathItemList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount() || !m_items.Seek(index))
        return nullptr;
    return static_cast<vekProbePathItem*>(m_items.GetCurrent());
}

int vekProbePathItemList::FindFirstInvalid() const
{
    // GetAt needs no null check here, as Add and InsertAt refuse null; an empty list gives -1.
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->Validate() != 0)
            return i;
    return -1;
}
