#pragma once
// The special rows of a report list: at most 16 sections, each a header row with a tree node
// behind it.

#include "vekContainer.h"
#include "vekListSpecialIcon.h"

#include <array>

class vekListSpecialIconCO : public vekContainer
{
public:
    static constexpr int MAX_SECTIONS = 16;

    vekListSpecialIconCO();
    ~vekListSpecialIconCO() override;

    // The 16 slots are all there is.
    void Expand() override {}

    // Copies the entry into the next slot. When all 16 are taken nothing is stored, the error
    // "A list holds at most 16 special rows; the section was not added" is reported and the
    // answer is false.
    bool Add(const vekListSpecialIcon& entry);
    // The entry at the index; null outside the collection.
    const vekListSpecialIcon* GetAt(int index) const;
    // The last entry (in index order) whose first row is not after the row; -1 when none.
    int FindSection(int row) const;
    // -1 for a negative row or a row before every section; otherwise node is the section's
    // node, the entry is copied when copy is given, and the answer is row - first row - 1
    // (-1 for the header row itself, then 0, 1, 2 ...).
    int Lookup(int row, vekTree*& node, vekListSpecialIcon* copy) const;
    // Sections whose node is this one keep no node from now on.
    void ForgetNode(const vekTree* node);

private:
    std::array<vekListSpecialIcon, MAX_SECTIONS> m_entries;
};
