/*
 * Builds records from a module list or a string list and hands them out by index. Both
 * constructors skip empty paths, so a record's index can be lower than its path's. A bad index
 * gives the shared m_blank.
 */
#include "vekDLLInfoCO.h"

#include "vekDLLModules.h"
#include "vekStringList.h"

vekDLLInfoCO::vekDLLInfoCO(const vekDLLModules& modules)
{
    for (int i = 0; i < modules.GetCount(); ++i) {
        const vekString path = modules.GetAt(i);
        if (!path.IsEmpty())
            Add(vekDLLInfo(path));
    }
}

vekDLLInfoCO::vekDLLInfoCO(const vekStringList& paths)
{
    for (int i = 0; i < paths.GetCount(); ++i) {
        const vekString path = paths.GetString(i);
        if (!path.IsEmpty())
            Add(vekDLLInfo(path));
    }
}

void vekDLLInfoCO::Add(const vekDLLInfo& info)
{
    AppendCopy(info);
}

bool vekDLLInfoCO::RemoveAt(int index)
{
    return RemoveItemAt(index);
}

const vekDLLInfo& vekDLLInfoCO::GetAt(int index) const
{
    const vekDLLInfo* info = GetItemAt(index);
    return info != nullptr ? *info : m_blank;
}

vekDLLInfo& vekDLLInfoCO::operator[](int index)
{
    vekDLLInfo* info = GetItemAt(index);
    if (info != nullptr)
        return *info;
    // Callers can write to the blank through the returned reference, so earlier changes are wiped
    // first.
    m_blank = vekDLLInfo();
    return m_blank;
}
