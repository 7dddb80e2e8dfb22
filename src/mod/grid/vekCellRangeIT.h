#pragma once
// Walks the cells of a range row by row: every column of a row before the next row. The range
// is read at every step; a range that covers no cell ends the walk at once.

#include "vekCellID.h"
#include "vekIterator.h"

class vekCellRange;

class vekCellRangeIT : public vekIterator
{
public:
    explicit vekCellRangeIT(vekCellRange& range);
    ~vekCellRangeIT() override;

    // Back before the first cell; the current cell becomes (-1, -1).
    int Reset() override;
    // To the next cell; false once the walk is over (the current cell keeps the last cell).
    bool Next() override;
    // The walk does not go backwards: always false.
    bool Prev() override;

    // The current cell; not valid before the first Next.
    vekCellID& operator()() { return m_current; }
    vekCellRange& GetRange() const { return m_range; }

private:
    vekCellRange& m_range;
    vekCellID m_current;
};
