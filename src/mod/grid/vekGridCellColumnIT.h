#pragma once
// Walks the cell positions of a grid along each row: (0,0), (0,1), ... then the next row.

#include "vekGridCellIT.h"

class vekGridCellColumnIT : public vekGridCellIT
{
public:
    explicit vekGridCellColumnIT(const vekGridCtrl& grid);
    ~vekGridCellColumnIT() override;

    void Restart() override;
    void UpdateCurrentCell() override;
};
