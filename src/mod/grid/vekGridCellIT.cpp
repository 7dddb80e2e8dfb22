#include "vekGridCellIT.h"

#include "vekGridCtrl.h"

vekGridCellIT::vekGridCellIT(const vekGridCtrl& grid)
    : vekIterator(&grid.GetCellContainer()), m_grid(grid), m_generation(grid.GetLayoutGeneration())
{
}

vekGridCellIT::~vekGridCellIT() = default;

bool vekGridCellIT::Next()
{
    if (m_broken || m_generation != m_grid.GetLayoutGeneration()) {
        // The cells the walk was counting on may be gone: it is over until restarted.
        m_broken = true;
        m_current = vekCellID();
        return false;
    }
    return vekIterator::Next();
}

void vekGridCellIT::RestartWalk()
{
    vekIterator::Reset();
    m_current = vekCellID();
    m_generation = m_grid.GetLayoutGeneration();
    m_broken = false;
}
