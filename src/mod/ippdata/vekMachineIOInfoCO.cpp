#include "vekMachineIOInfoCO.h"

vekMachineIOInfoCO::~vekMachineIOInfoCO() = default;

bool vekMachineIOInfoCO::Add(const vekMachineIOInfo& info)
{
    AppendCopy(info);
    return true;
}

bool vekMachineIOInfoCO::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    for (int i = index; i + 1 < GetCount(); ++i)
        At(i) = At(i + 1);
    Shrink(GetCount() - 1);
    return true;
}
