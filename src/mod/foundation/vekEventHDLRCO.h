#pragma once
// Event handlers held by plain pointer (not owned) in stable paged slots.

#include "vekPagedCO.h"

class vekEventHDLR;

class vekEventHDLRCO : public vekPagedCO
{
public:
    vekEventHDLRCO();
    // Sets every slot to null; deletes no handler.
    ~vekEventHDLRCO() override;

    // Appends the handler; answers its slot.
    vekEventHDLR** Add(vekEventHDLR* handler);
    // The handler at index; null for an index outside the collection.
    vekEventHDLR* GetAt(int index) const;
    // Sets the slots from index to the end to null; the count is unchanged.
    void ClearFrom(int index);
};
