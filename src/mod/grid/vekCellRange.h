#pragma once
// A block of grid cells from a minimum to a maximum row and column, all four inclusive. As a
// collection its count is the number of cells it covers, and every setter keeps the capacity
// equal to that count, so a range always reports itself full. A range whose minimum lies
// above its maximum in either direction covers no cell: its count is 0, never negative.

#include "vekCellID.h"
#include "vekContainer.h"

class vekCellRange : public vekContainer
{
public:
    // Arguments always in this order; (-1, -1, -1, -1) stands for no range.
    vekCellRange(int minRow, int minColumn, int maxRow, int maxColumn);
    vekCellRange(const vekCellRange& other);
    vekCellRange& operator=(const vekCellRange& other);
    ~vekCellRange() override;

    void Set(int minRow, int minColumn, int maxRow, int maxColumn);
    int GetMinRow() const { return m_minRow; }
    int GetMinColumn() const { return m_minColumn; }
    int GetMaxRow() const { return m_maxRow; }
    int GetMaxColumn() const { return m_maxColumn; }
    void SetMinRow(int row);
    void SetMinColumn(int column);
    void SetMaxRow(int row);
    void SetMaxColumn(int column);

    // Maximum - minimum + 1; 0 or less for an inverted range.
    int GetRowSpan() const { return m_maxRow - m_minRow + 1; }
    int GetColumnSpan() const { return m_maxColumn - m_minColumn + 1; }
    // Row span x column span; 0 when either span is not positive; a count beyond the int
    // range is clamped to it.
    int GetCount() const override;
    // True for 0 <= index <= GetCount(): the upper bound is inclusive, unlike other collections.
    bool IsValidIndex(int index) const override;
    // A range has no storage to grow.
    void Expand() override;

    bool operator==(const vekCellRange& other) const;
    bool operator!=(const vekCellRange& other) const { return !(*this == other); }
    // All four bounds 0 or more and neither direction inverted.
    bool IsValid() const;
    // The cell lies inside the bounds; neither is checked for validity.
    bool InRange(const vekCellID& cell) const;
    // Result := the overlap (larger minimums, smaller maximums); disjoint ranges give a result
    // that is not valid and covers no cell.
    void Intersect(const vekCellRange& other, vekCellRange& result) const;

private:
    // Keeps the capacity equal to the cell count after a bound changed.
    void KeepFull();

    int m_minRow;
    int m_minColumn;
    int m_maxRow;
    int m_maxColumn;
};
