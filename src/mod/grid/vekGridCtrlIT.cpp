/*
 * Filters the walk of a cell iterator supplied by the caller. Next pulls cells from it until
 * Matches accepts one, so the position lives in that shared iterator, and moving it elsewhere
 * moves this walk too. Find and Count are built on Next and leave the position changed.
 */
#include "vekGridCtrlIT.h"

#include "vekGridCellIT.h"
#include "vekGridCtrl.h"

vekGridCtrlIT::vekGridCtrlIT(vekGridCtrl& grid, int flags, vekGridCellIT& cells, const vekCellRange& range)
    : vekIterator(&grid.GetCellContainer()), m_grid(grid), m_flags(flags), m_cells(cells), m_range(range)
{
    if (!grid.IsValid(m_range))
        m_range.Set(0, 0, grid.GetRowCount() - 1, grid.GetColumnCount() - 1);
    m_cells.Restart();
}

vekGridCtrlIT::~vekGridCtrlIT() = default;

int vekGridCtrlIT::Reset()
{
    const int count = vekIterator::Reset();
    m_cells.Restart();
    return count;
}

bool vekGridCtrlIT::Next()
{
    while (m_cells.Next()) {
        m_cells.UpdateCurrentCell();
        if (Matches(m_cells.GetCurrentCell()))
            return true;
    }
    return false;
}

bool vekGridCtrlIT::Prev()
{
    return false;
}

vekCellID vekGridCtrlIT::GetCurrentCell() const
{
    return m_cells.GetCurrentCell();
}

vekGridCellBase* vekGridCtrlIT::GetCell() const
{
    return m_grid.GetCell(m_cells.GetCurrentCell());
}

bool vekGridCtrlIT::Find(const vekCellID& cell)
{
    Reset();
    while (Next()) {
        // Stopping here leaves the walk on the found cell, so GetCell then answers for it.
        if (GetCurrentCell() == cell)
            return true;
    }
    return false;
}

int vekGridCtrlIT::Count()
{
    // Without a Reset, matches already passed are left out: after three of five, the answer is 2.
    int count = 0;
    while (Next())
        ++count;
    return count;
}

bool vekGridCtrlIT::Matches(const vekCellID& cell) const
{
    if (m_grid.IsCellFixed(cell))
        return false;
    const vekGridCellBase* c = m_grid.GetCell(cell);
    // A position without a cell object fails even under ALL.
    if (c == nullptr)
        return false;
    // These flags are alternatives, so SELECTED | FOCUSED accepts a cell that is either.
    const bool candidate = ((m_flags & SELECTED) && c->IsSelected()) || ((m_flags & FOCUSED) && c->IsFocused())
        || (m_flags & ALL);
    if (!candidate)
        return false;
    bool matches = true;
    if (m_flags & WITH_IMAGE)
        matches = c->GetImage() >= 0;
    if (m_flags & WITH_TEXT)
        matches = !c->GetText().IsEmpty();
    if (m_flags & WITH_OWN_BACKGROUND)
        matches = c->HasOwnBackColour();
    return matches;
}
