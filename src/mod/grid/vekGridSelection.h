#pragma once
// Which cells of a grid are selected, kept beside the cells' own selected bits so that the
// grid finds them without walking every cell: the selected cells, the selection that was there
// when a Ctrl-press started a new one (it is added back as the new one grows), and the cell a
// shift- or drag-selection grows from.
//
// Cells are keyed by their whole row and column, so no two cells of a grid of any size share
// a key. The grid keeps the set and the cells' bits in step; this class draws nothing.

#include "vekCellID.h"
#include "vekCellRange.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class vekGridSelection
{
public:
    bool Contains(const vekCellID& cell) const;
    void Add(const vekCellID& cell);
    void Remove(const vekCellID& cell);
    void Clear();
    bool IsEmpty() const { return m_selected.empty(); }
    int GetCount() const { return static_cast<int>(m_selected.size()); }
    // The selected cells (a copy: the caller may change the selection while walking it).
    std::vector<vekCellID> GetCells() const;
    // The bounding rectangle of the selected cells; (rows, columns, -1, -1), not valid, when
    // nothing is selected.
    vekCellRange GetBoundingRange(int rows, int columns) const;

    // The selection before the current one started.
    void KeepAsPrevious() { m_previous = m_selected; }
    void ClearPrevious() { m_previous.clear(); }
    void RemoveFromPrevious(const vekCellID& cell);
    std::vector<vekCellID> GetPreviousCells() const;

    // The cell a shift- or drag-selection grows from; (-1, -1) for none.
    vekCellID GetStart() const { return m_start; }
    void SetStart(const vekCellID& cell) { m_start = cell; }

private:
    using CellMap = std::unordered_map<uint64_t, vekCellID>;
    static uint64_t KeyOf(const vekCellID& cell);
    static std::vector<vekCellID> CellsOf(const CellMap& map);

    CellMap m_selected;
    CellMap m_previous;
    vekCellID m_start;
};
