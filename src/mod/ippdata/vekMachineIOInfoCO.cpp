/*
 * Passes appending and removal on to the paged store holding the records.
 */
#include "vekMachineIOInfoCO.h"

vekMachineIOInfoCO::~vekMachineIOInfoCO() = default;

bool vekMachineIOInfoCO::Add(const vekMachineIOInfo& info)
{
    AppendCopy(info);
    return true;
}

bool vekMachineIOInfoCO::RemoveAt(int index)
{
    return RemoveItemAt(index);
}
