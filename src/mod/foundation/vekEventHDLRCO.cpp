/*
 * Keeps event handler pointers as pointer-sized items of a vekPagedCO, without deleting the
 * handlers.
 */
#include "vekEventHDLRCO.h"

vekEventHDLRCO::vekEventHDLRCO()
    : vekPagedCO(static_cast<int>(sizeof(vekEventHDLR*)))
{
}

vekEventHDLRCO::~vekEventHDLRCO()
{
    ClearFrom(0);
}

vekEventHDLR** vekEventHDLRCO::Add(vekEventHDLR* handler)
{
    vekEventHDLR** slot = reinterpret_cast<vekEventHDLR**>(AppendItem());
    *slot = handler;
    return slot;
}

vekEventHDLR* vekEventHDLRCO::GetAt(int index) const
{
    // Null can mean an invalid index or a slot emptied by ClearFrom.
    if (!IsValidIndex(index))
        return nullptr;
    return *reinterpret_cast<vekEventHDLR* const*>(GetItem(index));
}

void vekEventHDLRCO::ClearFrom(int index)
{
    if (index < 0)
        index = 0;
    // Slots are set to null but stay in the list, so the count does not change.
    for (int i = index; i < GetCount(); ++i)
        *reinterpret_cast<vekEventHDLR**>(GetItem(i)) = nullptr;
}
