#pragma once
// Module facts held by value in pages, in the order they were added.

#include "vekDLLInfo.h"
#include "vekTypedPagedCO.h"

class vekDLLModules;
class vekStringList;

class vekDLLInfoCO : public vekTypedPagedCO<vekDLLInfo>
{
public:
    vekDLLInfoCO() = default;
    // One record loaded from each non-empty path, in list order.
    explicit vekDLLInfoCO(const vekDLLModules& modules);
    explicit vekDLLInfoCO(const vekStringList& paths);

    // Appends a copy.
    void Add(const vekDLLInfo& info);
    // Later records move down one place; false for an index outside the collection.
    bool RemoveAt(int index);
    // The record at the index; a blank record outside the collection.
    const vekDLLInfo& GetAt(int index) const;
    vekDLLInfo& operator[](int index);
    const vekDLLInfo& operator[](int index) const { return GetAt(index); }

private:
    vekDLLInfo m_blank;
};
