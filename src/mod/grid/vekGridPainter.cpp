/*
 * Draws the grid's screen view and lends its cell walk and line helpers to the printer. PaintView
 * works in layers, and the order matters: background first, then the cells on top, then the grid
 * lines over the scrolled part. Positions are not stored anywhere; they are summed from the row
 * heights and column widths that the grid reports at the time of the call. The painter changes
 * nothing in the grid.
 */
#include "vekGridPainter.h"

#include "vekGridCellBase.h"
#include "vekGridCtrl.h"

#include "plDeviceContext.h"

#include <algorithm>

vekGridPainter::vekGridPainter(const vekGridCtrl& grid)
    : m_grid(grid)
{
}

int vekGridPainter::RowHeight(int row) const
{
    return m_grid.GetRowHeight(row);
}

int vekGridPainter::ColumnWidth(int column) const
{
    return m_grid.GetColumnWidth(column);
}

void vekGridPainter::PaintView(platform::DeviceContext& dc, const platform::Rect& clip) const
{
    const int rows = m_grid.GetRowCount();
    const int columns = m_grid.GetColumnCount();
    const int fixedRows = m_grid.GetFixedRowCount();
    const int fixedColumns = m_grid.GetFixedColumnCount();
    const vekCellID topLeft = m_grid.GetTopleftNonFixedCell();
    const int fixedWidth = m_grid.m_metrics.GetFixedColumnWidth();
    const int fixedHeight = m_grid.m_metrics.GetFixedRowHeight();
    // The part of the view that cells cover.
    platform::Rect visible{0, 0, fixedWidth, fixedHeight};
    // Widths are added only until the clip edge is passed, so columns further right are never
    // measured. With a fixed width of 50, columns of 100 and a clip edge at 300, the sum goes 50,
    // 150, 250, 350 and is cut back to 300 below. With too few columns it stays short, and the
    // rest gets the grid's background.
    for (int column = topLeft.GetColumn(); column < columns && visible.right < clip.right; ++column)
        visible.right += ColumnWidth(column);
    for (int row = topLeft.GetRow(); row < rows && visible.bottom < clip.bottom; ++row)
        visible.bottom += RowHeight(row);
    visible.right = std::min(visible.right, clip.right);
    visible.bottom = std::min(visible.bottom, clip.bottom);

    // The background: fixed columns, fixed rows, normal cells, then the rest of the view.
    dc.FillRect(platform::Rect{clip.left, clip.top, fixedWidth, visible.bottom},
                m_grid.GetDefaultCell(false, true)->GetStoredBackColour());
    dc.FillRect(platform::Rect{std::max(0, fixedWidth - 1), clip.top, visible.right, fixedHeight},
                m_grid.GetDefaultCell(true, false)->GetStoredBackColour());
    dc.FillRect(platform::Rect{fixedWidth, fixedHeight, visible.right, visible.bottom},
                m_grid.GetDefaultCell(false, false)->GetStoredBackColour());
    // This strip runs the full height to the right of the cells; the next one stops at
    // visible.right, so the two meet without covering the same corner.
    dc.FillRect(platform::Rect{visible.right, clip.top, clip.right, clip.bottom}, m_grid.GetGridBkColour());
    dc.FillRect(platform::Rect{clip.left, visible.bottom, visible.right, clip.bottom}, m_grid.GetGridBkColour());

    // The cells: the corner, the fixed columns, the fixed rows, then the scrolled ones.
    auto draw = [&dc, this](int row, int column, const platform::Rect& rect) {
        // A position without a cell object is skipped and keeps the background painted above.
        if (vekGridCellBase* cell = m_grid.GetCell(row, column))
            cell->Draw(dc, row, column, rect, false);
    };
    const Band fixedRowBand{0, fixedRows, 0, clip.bottom, false};
    const Band scrolledRowBand{topLeft.GetRow(), rows, fixedHeight, clip.bottom, false};
    const Band fixedColumnBand{0, fixedColumns, 0, clip.right, false};
    const Band scrolledColumnBand{topLeft.GetColumn(), columns, fixedWidth, clip.right, false};
    ForEachCell(fixedRowBand, fixedColumnBand, draw);
    ForEachCell(scrolledRowBand, fixedColumnBand, draw);
    ForEachCell(fixedRowBand, scrolledColumnBand, draw);
    ForEachCell(scrolledRowBand, scrolledColumnBand, draw);

    // Grid lines over the scrolled part only.
    const int lines = m_grid.GetGridLines();
    dc.SetPen(m_grid.GetGridLineColour());
    if (lines == 3 || lines == 2) {
        int x = fixedWidth;
        for (int column = topLeft.GetColumn(); column < columns && x < clip.right; ++column) {
            // The line falls on the last pixel of the column: from x = 50 a width of 100 gives
            // 149, the inclusive right edge ForEachCell computes for that cell.
            x += ColumnWidth(column);
            dc.DrawLine(x - 1, fixedHeight, x - 1, visible.bottom);
        }
    }
    if (lines == 3 || lines == 1) {
        int y = fixedHeight;
        for (int row = topLeft.GetRow(); row < rows && y < clip.bottom; ++row) {
            y += RowHeight(row);
            dc.DrawLine(fixedWidth, y - 1, visible.right, y - 1);
        }
    }
}

void vekGridPainter::HorizontalLine(platform::DeviceContext& dc, int x1, int x2, int y) const
{
    if (m_grid.GetGridLines() == 1 || m_grid.GetGridLines() == 3)
        dc.DrawLine(x1, y, x2, y);
}

void vekGridPainter::VerticalLine(platform::DeviceContext& dc, int x, int y1, int y2) const
{
    if (m_grid.GetGridLines() == 2 || m_grid.GetGridLines() == 3)
        dc.DrawLine(x, y1, x, y2);
}
