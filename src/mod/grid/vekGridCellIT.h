#pragma once
// Walks every cell position of a grid; the concrete orders say how a position becomes a cell.
// A change of the grid's counts during the walk ends it: the next step answers false instead of
// naming a cell the grid no longer has.

#include "vekCellID.h"
#include "vekIterator.h"

#include <cstdint>

class vekGridCtrl;

class vekGridCellIT : public vekIterator
{
public:
    explicit vekGridCellIT(const vekGridCtrl& grid);
    ~vekGridCellIT() override;

    // One position on; false at the end or once the grid's counts changed since Restart.
    bool Next() override;
    // Back before the first cell.
    virtual void Restart() = 0;
    // The current cell from the position.
    virtual void UpdateCurrentCell() = 0;

    const vekCellID& GetCurrentCell() const { return m_current; }
    const vekGridCtrl& GetGrid() const { return m_grid; }

protected:
    // Base reset, current cell (-1, -1), the grid's layout noted.
    void RestartWalk();

    const vekGridCtrl& m_grid;
    vekCellID m_current;

private:
    uint64_t m_generation = 0;
    bool m_broken = false;
};
