/*
 * Splits the walk's position by the row count, so rows advance first; with 3 rows, position 5
 * becomes row 2, column 1.
 */
#include "vekGridCellRowIT.h"

#include "vekGridCtrl.h"

vekGridCellRowIT::vekGridCellRowIT(const vekGridCtrl& grid) : vekGridCellIT(grid)
{
}

vekGridCellRowIT::~vekGridCellRowIT() = default;

void vekGridCellRowIT::Restart()
{
    RestartWalk();
}

void vekGridCellRowIT::UpdateCurrentCell()
{
    const int p = GetPosition();
    if (p < 0)
        return;
    const int rows = m_grid.GetRowCount();
    if (rows <= 0)
        return;
    const int column = p / rows;
    m_current.Set(p - column * rows, column);
}
