/*
 * Holds four inclusive bounds and derives the rest from them: the cell count, the validity and
 * cell tests, and the overlap of two ranges. Construction, assignment and the setters all end in
 * KeepFull, which hands the fresh count to the base container as its capacity. A new way of
 * changing a bound has to do the same, or capacity and count drift apart.
 */
#include "vekCellRange.h"

#include <algorithm>
#include <climits>
#include <cstdint>

vekCellRange::vekCellRange(int minRow, int minColumn, int maxRow, int maxColumn)
    : m_minRow(minRow), m_minColumn(minColumn), m_maxRow(maxRow), m_maxColumn(maxColumn)
{
    KeepFull();
}

// The base part is built afresh rather than copied; Set then works out its capacity from the
// copied bounds.
vekCellRange::vekCellRange(const vekCellRange& other)
    : vekContainer(), m_minRow(-1), m_minColumn(-1), m_maxRow(-1), m_maxColumn(-1)
{
    Set(other.m_minRow, other.m_minColumn, other.m_maxRow, other.m_maxColumn);
}

vekCellRange& vekCellRange::operator=(const vekCellRange& other)
{
    Set(other.m_minRow, other.m_minColumn, other.m_maxRow, other.m_maxColumn);
    return *this;
}

vekCellRange::~vekCellRange() = default;

void vekCellRange::Set(int minRow, int minColumn, int maxRow, int maxColumn)
{
    m_minRow = minRow;
    m_minColumn = minColumn;
    m_maxRow = maxRow;
    m_maxColumn = maxColumn;
    // Runs once, after all four bounds are in place, so the capacity is never taken from a mix of
    // old and new ones.
    KeepFull();
}

void vekCellRange::SetMinRow(int row)
{
    m_minRow = row;
    KeepFull();
}

void vekCellRange::SetMinColumn(int column)
{
    m_minColumn = column;
    KeepFull();
}

void vekCellRange::SetMaxRow(int row)
{
    m_maxRow = row;
    KeepFull();
}

void vekCellRange::SetMaxColumn(int column)
{
    m_maxColumn = column;
    KeepFull();
}

int vekCellRange::GetCount() const
{
    // Spans are worked out wide: bounds far apart must not wrap round.
    const int64_t rows = static_cast<int64_t>(m_maxRow) - m_minRow + 1;
    // Rows 1 to 3 and columns 2 to 5 give 3 x 4 = 12 cells.
    const int64_t columns = static_cast<int64_t>(m_maxColumn) - m_minColumn + 1;
    if (rows <= 0 || columns <= 0)
        return 0;
    const int64_t count = rows * columns;
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

bool vekCellRange::IsValidIndex(int index) const
{
    return index >= 0 && index <= GetCount();
}

void vekCellRange::Expand()
{
}

bool vekCellRange::operator==(const vekCellRange& other) const
{
    // Bounds are compared, not cells: two empty ranges with different bounds are unequal.
    return m_minRow == other.m_minRow && m_minColumn == other.m_minColumn && m_maxRow == other.m_maxRow
        && m_maxColumn == other.m_maxColumn;
}

bool vekCellRange::IsValid() const
{
    return m_minRow >= 0 && m_minColumn >= 0 && m_maxRow >= 0 && m_maxColumn >= 0 && m_minRow <= m_maxRow
        && m_minColumn <= m_maxColumn;
}

bool vekCellRange::InRange(const vekCellID& cell) const
{
    return m_minRow <= cell.GetRow() && cell.GetRow() <= m_maxRow && m_minColumn <= cell.GetColumn()
        && cell.GetColumn() <= m_maxColumn;
}

void vekCellRange::Intersect(const vekCellRange& other, vekCellRange& result) const
{
    // (0, 0, 4, 4) and (2, 3, 9, 9) give (2, 3, 4, 4). All four values are worked out before Set
    // runs, so result may be either operand.
    result.Set(std::max(m_minRow, other.m_minRow), std::max(m_minColumn, other.m_minColumn),
               std::min(m_maxRow, other.m_maxRow), std::min(m_maxColumn, other.m_maxColumn));
}

void vekCellRange::KeepFull()
{
    SetMaxSize(GetCount());
}
