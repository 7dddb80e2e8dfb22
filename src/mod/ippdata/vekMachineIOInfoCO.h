#pragma once
// Machine input and output records held by value in pages.

#include "vekMachineIOInfo.h"
#include "vekTypedPagedCO.h"

class vekMachineIOInfoCO : public vekTypedPagedCO<vekMachineIOInfo>
{
public:
    vekMachineIOInfoCO() = default;
    ~vekMachineIOInfoCO() override;

    // Appends a copy; true.
    bool Add(const vekMachineIOInfo& info);
    // Null outside 0 to count - 1.
    vekMachineIOInfo* GetAt(int index) { return GetItemAt(index); }
    const vekMachineIOInfo* GetAt(int index) const { return GetItemAt(index); }
    vekMachineIOInfo* Access(int index) { return GetItemAt(index); }
    vekMachineIOInfo* operator[](int index) { return GetItemAt(index); }
    // Later records move down by one; false for an index outside the collection.
    bool RemoveAt(int index);
};
