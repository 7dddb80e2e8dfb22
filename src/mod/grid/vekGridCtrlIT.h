#pragma once
// Walks the non-fixed cells of a grid that pass a filter, in the order of the cell iterator it
// drives. Candidates are every cell (ALL), selected cells (SELECTED) or the focused cell
// (FOCUSED); one requirement flag may narrow them: an image (WITH_IMAGE), text (WITH_TEXT) or
// a background of the cell's own (WITH_OWN_BACKGROUND). A change of the grid's counts during
// the walk ends it.

#include "vekCellID.h"
#include "vekCellRange.h"
#include "vekIterator.h"

class vekGridCellBase;
class vekGridCellIT;
class vekGridCtrl;

class vekGridCtrlIT : public vekIterator
{
public:
    static constexpr int ALL = 0x01;
    static constexpr int SELECTED = 0x02;
    static constexpr int FOCUSED = 0x04;
    static constexpr int WITH_IMAGE = 0x08;
    static constexpr int WITH_TEXT = 0x10;
    static constexpr int WITH_OWN_BACKGROUND = 0x20;

    // The cell iterator stays the caller's and must outlive this one. A range not valid for
    // the grid is replaced by the whole grid; the walk always covers the whole grid.
    vekGridCtrlIT(vekGridCtrl& grid, int flags, vekGridCellIT& cells, const vekCellRange& range);
    ~vekGridCtrlIT() override;

    int Reset() override;
    // To the next matching cell; false at the end.
    bool Next() override;
    // Always false.
    bool Prev() override;

    vekCellID GetCurrentCell() const;
    // The cell object at the current cell; null when there is none.
    vekGridCellBase* GetCell() const;
    vekGridCtrl& GetGrid() const { return m_grid; }
    // Reset, then walks until the cell; false when it is not among the matching cells.
    bool Find(const vekCellID& cell);
    // Steps to the end and answers how many cells matched on the way.
    int Count();

private:
    bool Matches(const vekCellID& cell) const;

    vekGridCtrl& m_grid;
    int m_flags;
    vekGridCellIT& m_cells;
    vekCellRange m_range;
};
