#pragma once
// At most one node per type: a table from a type mask (or a set of types) to the node that
// stands for it. An entry covers a mask when the entry's mask holds every bit of it. The
// nodes are not owned; whoever deletes a node removes its entry. Grows by 10 entries.

#include "vekContainer.h"
#include "vekTreeByType.h"

#include <vector>

class vekTreeByTypeCO : public vekContainer
{
public:
    vekTreeByTypeCO();
    ~vekTreeByTypeCO() override;

    void Append(const vekMask& mask, vekTree* node);
    // Replaces the node of the entry covering the mask, or appends a new entry.
    void Set(const vekMask& mask, vekTree* node);
    // Removes the first entry of the node (the others keep their order); the last entry
    // going releases the storage. A node no entry holds changes nothing.
    void Remove(const vekTree* node);
    // The first entry whose mask holds every bit of the mask; null when none.
    vekTreeByType* FindEntry(const vekMask& mask);
    vekTree* FindNode(const vekMask& mask);
    // The entry at the index, or null outside the table.
    vekTreeByType* GetEntry(int index);
    // The room grows by 10 entries.
    void Expand() override;

private:
    std::vector<vekTreeByType> m_entries;
};
