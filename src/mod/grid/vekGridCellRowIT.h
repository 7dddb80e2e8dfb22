#pragma once
// Walks the cell positions of a grid down each column: (0,0), (1,0), ... then the next column.

#include "vekGridCellIT.h"

class vekGridCellRowIT : public vekGridCellIT
{
public:
    explicit vekGridCellRowIT(const vekGridCtrl& grid);
    ~vekGridCellRowIT() override;

    void Restart() override;
    void UpdateCurrentCell() override;
};
