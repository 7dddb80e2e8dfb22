#pragma once
// Paints a grid's cells through a device context, for the screen and for the printer alike:
// both lay cells out the same way, row by row from a first row and column at a top-left point,
// each cell in its inclusive rectangle, and draw the grid lines of the grid's line mode.
//
// The screen shows every cell that starts inside the view; paper takes only the cells that end
// inside the room left on the page. A band says which.

#include "plRect.h"

#include <climits>

namespace platform {
class DeviceContext;
} // namespace platform

class vekGridCtrl;

class vekGridPainter
{
public:
    // One direction of a block of cells: indexes first .. end - 1 laid from `start` on, as
    // long as a cell fits the limit (starts before it, or with wholeCells ends at or before it).
    struct Band
    {
        int first = 0;
        int end = 0;
        int start = 0;
        int limit = INT_MAX;
        bool wholeCells = false;
    };

    explicit vekGridPainter(const vekGridCtrl& grid);

    // The view: the background of the fixed and normal cells and of the rest of the view, the
    // visible cells (fixed rows and columns in place, the rest from the top-left non-fixed
    // cell), then the grid lines over the scrolled part.
    void PaintView(platform::DeviceContext& dc, const platform::Rect& clip) const;

    // Calls visit(row, column, rect) for each cell of the block, row by row.
    template <typename Visit>
    void ForEachCell(const Band& rows, const Band& columns, Visit visit) const;

    // Grid lines of the grid's line mode: horizontal ones (mode 1 or 3) and vertical ones
    // (mode 2 or 3), both end points included.
    void HorizontalLine(platform::DeviceContext& dc, int x1, int x2, int y) const;
    void VerticalLine(platform::DeviceContext& dc, int x, int y1, int y2) const;

private:
    static bool Fits(const Band& band, int at, int size)
    {
        return band.wholeCells ? at + size - 1 <= band.limit : at < band.limit;
    }
    int RowHeight(int row) const;
    int ColumnWidth(int column) const;

    const vekGridCtrl& m_grid;
};

template <typename Visit>
void vekGridPainter::ForEachCell(const Band& rows, const Band& columns, Visit visit) const
{
    int y = rows.start;
    for (int row = rows.first; row < rows.end; ++row) {
        const int height = RowHeight(row);
        if (!Fits(rows, y, height))
            break;
        int x = columns.start;
        for (int column = columns.first; column < columns.end; ++column) {
            const int width = ColumnWidth(column);
            if (!Fits(columns, x, width))
                break;
            visit(row, column, platform::Rect{x, y, x + width - 1, y + height - 1});
            x += width;
        }
        y += height;
    }
}
