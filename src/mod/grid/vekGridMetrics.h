#pragma once
// The sizes of a grid's rows and columns and the geometry that follows from them: where a cell
// lies in the view at the present scroll positions, which cell lies under a point, whether a
// point is on a divider of the headings. The fixed rows and columns never scroll; the others
// are shown from the top-left non-fixed cell the scroll positions name.
//
// A size outside the counts reads as -1. Points and rectangles are in the view's pixels.

#include "vekCellID.h"
#include "vekCellRange.h"

#include "plRect.h"

#include <vector>

class vekGridCtrl;

class vekGridMetrics
{
public:
    // The grid gives the counts, the view rectangle and the scroll positions.
    explicit vekGridMetrics(const vekGridCtrl& grid);

    int GetRowHeight(int row) const;
    int GetColumnWidth(int column) const;
    // False (nothing changed) outside the counts.
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int column, int width);

    // The size lists follow the rows and columns: new ones get the size given.
    void ResizeRows(int rows, int height);
    void ResizeColumns(int columns, int width);
    void InsertRow(int position, int height);
    void InsertColumn(int position, int width);
    void RemoveRow(int row);
    void RemoveColumn(int column);
    void Clear();
    // Every row and column at one size.
    void AssignAll(int rows, int height, int columns, int width);
    // Rows low .. low + order.size() - 1 take the heights of the rows the order names.
    void ReorderRows(int low, const std::vector<int>& order);
    // Spreads the difference over the sizes from first on so that all of them add up to the
    // total; no size goes below 0.
    void SpreadRows(int first, int total);
    void SpreadColumns(int first, int total);
    void WidenLastColumn(int by);

    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    // All rows (columns) together; the non-fixed ones together.
    int GetVirtualWidth() const;
    int GetVirtualHeight() const;
    int GetScrolledWidth() const;
    int GetScrolledHeight() const;
    // The scroll position at which the row (column) is the first non-fixed one shown.
    int GetRowOffset(int row) const;
    int GetColumnOffset(int column) const;

    // The first non-fixed cell shown at the top left, from the scroll positions.
    vekCellID GetTopleftNonFixedCell() const;
    // Whether the cell is in the view (always, without a window).
    bool IsCellVisible(const vekCellID& cell) const;
    // The cell's top-left corner; false for a cell outside the grid, without a window, or out
    // of sight.
    bool GetCellOrigin(const vekCellID& cell, platform::Point& origin) const;
    // Inclusive rectangle of the cell; false as GetCellOrigin.
    bool GetCellRect(const vekCellID& cell, platform::Rect& rect) const;
    // The cell under a point ((-1, -1) for none; fixed cells only with allowFixed).
    vekCellID GetCellFromPoint(platform::Point point, bool allowFixed) const;
    // The non-fixed cells at least partly in view, and the rectangle the cells cover.
    vekCellRange GetVisibleNonFixedCellRange(platform::Rect* rect) const;
    // Whether the point lies within `capture` pixels of a divider of the fixed column (row)
    // headings.
    bool IsOnRowDivider(platform::Point point, int capture) const;
    bool IsOnColumnDivider(platform::Point point, int capture) const;

private:
    const vekGridCtrl& m_grid;
    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
};
