/*
 * Turns the walk's position into a cell in row-major order by dividing by the column count; with 4
 * columns, position 6 becomes row 1, column 2.
 */
#include "vekGridCellColumnIT.h"

#include "vekGridCtrl.h"

vekGridCellColumnIT::vekGridCellColumnIT(const vekGridCtrl& grid) : vekGridCellIT(grid)
{
}

vekGridCellColumnIT::~vekGridCellColumnIT() = default;

void vekGridCellColumnIT::Restart()
{
    RestartWalk();
}

void vekGridCellColumnIT::UpdateCurrentCell()
{
    const int p = GetPosition();
    if (p < 0)
        return;
    const int columns = m_grid.GetColumnCount();
    if (columns <= 0)
        return;
    const int row = p / columns;
    m_current.Set(row, p - row * columns);
}
