/*
 * Keeps the row heights and column widths and does the arithmetic between pixels and cells. The
 * two lists hold only sizes; the counts, the fixed bands, the scroll position and the view are
 * asked of the grid when needed, so each list must be as long as the grid's count. Positions are
 * built up from 0 with the fixed bands first, then the scrolled ones from GetTopleftNonFixedCell
 * on, and the visibility, origin and hit tests rest on that same order.
 */
#include "vekGridMetrics.h"

#include "vekGridCtrl.h"

#include <algorithm>

namespace {

// The result -1 tells a missing entry from a hidden one, which has size 0. The sums further down
// add it unchecked, so they hold only while the lists match the grid's counts.
int SizeAt(const std::vector<int>& sizes, int index)
{
    return index >= 0 && index < static_cast<int>(sizes.size()) ? sizes[static_cast<size_t>(index)] : -1;
}

bool SetSizeAt(std::vector<int>& sizes, int index, int size)
{
    if (index < 0 || index >= static_cast<int>(sizes.size()))
        return false;
    sizes[static_cast<size_t>(index)] = size;
    return true;
}

// The sizes before the count given (at most as many as there are).
int SumBefore(const std::vector<int>& sizes, int count)
{
    int sum = 0;
    for (int i = 0; i < count && i < static_cast<int>(sizes.size()); ++i)
        sum += sizes[static_cast<size_t>(i)];
    return sum;
}

// Spreads the difference over the sizes from index first on so that they add up to the total;
// no size goes below 0 (what a size cannot give is taken from the next ones).
void SpreadToFit(std::vector<int>& sizes, int first, int total)
{
    const int count = static_cast<int>(sizes.size()) - first;
    if (count <= 0)
        return;
    int sum = 0;
    for (int size : sizes)
        sum += size;
    // The sum covers the sizes before first too, so the total is that of the whole list. Sizes 20,
    // 50, 50, 50 with first 1 and total 180 differ by 10: share 3 and extra 1 give 20, 54, 53, 53.
    const int difference = total - sum;
    const int share = difference / count;
    const int extra = (difference >= 0 ? difference : -difference) % count;
    int owed = 0;
    for (int i = 0; i < count; ++i) {
        int& size = sizes[static_cast<size_t>(first + i)];
        // A size that would fall below 0 hands its shortfall on: taking 10 from 2, 50, 50 makes
        // the first -2, so it becomes 0 and the second gives 3 and 2 more, ending at 45, with 47
        // for the third. What the last one still owes is dropped.
        size += share + (i < extra ? (difference >= 0 ? 1 : -1) : 0) - owed;
        owed = size < 0 ? -size : 0;
        size = std::max(size, 0);
    }
}

// The index of the band a coordinate falls in: the fixed bands from 0, else the scrolled ones
// from `first`; -1 for none (or a fixed band when those are not allowed).
template <typename SizeOf>
int BandAt(int at, int fixedSize, int fixedCount, int first, int count, bool allowFixed, SizeOf size)
{
    if (at < 0 || (at < fixedSize && !allowFixed))
        return -1;
    int sum = 0;
    if (at < fixedSize) {
        for (int i = 0; i < fixedCount; ++i) {
            sum += size(i);
            // A band owns its first pixel but not the next band's: with sizes 20 and 30, 19 is in
            // band 0 and 20 in band 1. A hidden band adds nothing to the sum and so is never hit.
            if (sum > at)
                return i;
        }
        return -1;
    }
    sum = fixedSize;
    for (int i = first; i < count; ++i) {
        sum += size(i);
        if (sum > at)
            return i;
    }
    return -1;
}

} // namespace

vekGridMetrics::vekGridMetrics(const vekGridCtrl& grid)
    : m_grid(grid)
{
}

int vekGridMetrics::GetRowHeight(int row) const
{
    return SizeAt(m_rowHeights, row);
}

int vekGridMetrics::GetColumnWidth(int column) const
{
    return SizeAt(m_columnWidths, column);
}

bool vekGridMetrics::SetRowHeight(int row, int height)
{
    return SetSizeAt(m_rowHeights, row, height);
}

bool vekGridMetrics::SetColumnWidth(int column, int width)
{
    return SetSizeAt(m_columnWidths, column, width);
}

void vekGridMetrics::ResizeRows(int rows, int height)
{
    // Rows that stay keep their heights; only added ones get the height given. AssignAll resets
    // them all instead.
    m_rowHeights.resize(static_cast<size_t>(rows), height);
}

void vekGridMetrics::ResizeColumns(int columns, int width)
{
    m_columnWidths.resize(static_cast<size_t>(columns), width);
}

void vekGridMetrics::InsertRow(int position, int height)
{
    // The position may be anything from 0 to the row count, which adds at the end. It is not
    // checked here, nor is RemoveRow's index, so callers must keep to the range.
    m_rowHeights.insert(m_rowHeights.begin() + position, height);
}

void vekGridMetrics::InsertColumn(int position, int width)
{
    m_columnWidths.insert(m_columnWidths.begin() + position, width);
}

void vekGridMetrics::RemoveRow(int row)
{
    m_rowHeights.erase(m_rowHeights.begin() + row);
}

void vekGridMetrics::RemoveColumn(int column)
{
    m_columnWidths.erase(m_columnWidths.begin() + column);
}

void vekGridMetrics::Clear()
{
    m_rowHeights.clear();
    m_columnWidths.clear();
}

void vekGridMetrics::AssignAll(int rows, int height, int columns, int width)
{
    m_rowHeights.assign(static_cast<size_t>(rows), height);
    m_columnWidths.assign(static_cast<size_t>(columns), width);
}

void vekGridMetrics::ReorderRows(int low, const std::vector<int>& order)
{
    // Each entry of order is the present index of the row that goes to low plus the entry's place.
    // The heights are gathered first, as writing in place would overwrite some still to be read:
    // low 2 and order 4, 2, 3 turn the heights 10, 20, 30 into 30, 10, 20.
    std::vector<int> heights(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        heights[i] = m_rowHeights[static_cast<size_t>(order[i])];
    std::copy(heights.begin(), heights.end(), m_rowHeights.begin() + low);
}

void vekGridMetrics::SpreadRows(int first, int total)
{
    SpreadToFit(m_rowHeights, first, total);
}

void vekGridMetrics::SpreadColumns(int first, int total)
{
    SpreadToFit(m_columnWidths, first, total);
}

void vekGridMetrics::WidenLastColumn(int by)
{
    if (!m_columnWidths.empty())
        m_columnWidths.back() += by;
}

int vekGridMetrics::GetFixedRowHeight() const
{
    return SumBefore(m_rowHeights, m_grid.GetFixedRowCount());
}

int vekGridMetrics::GetFixedColumnWidth() const
{
    return SumBefore(m_columnWidths, m_grid.GetFixedColumnCount());
}

int vekGridMetrics::GetVirtualWidth() const
{
    int width = 0;
    for (int column = 0; column < m_grid.GetColumnCount(); ++column)
        width += GetColumnWidth(column);
    return width;
}

int vekGridMetrics::GetVirtualHeight() const
{
    int height = 0;
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        height += GetRowHeight(row);
    return height;
}

int vekGridMetrics::GetScrolledWidth() const
{
    int width = 0;
    for (int column = m_grid.GetFixedColumnCount(); column < m_grid.GetColumnCount(); ++column)
        width += GetColumnWidth(column);
    return width;
}

int vekGridMetrics::GetScrolledHeight() const
{
    int height = 0;
    for (int row = m_grid.GetFixedRowCount(); row < m_grid.GetRowCount(); ++row)
        height += GetRowHeight(row);
    return height;
}

// Measured from the first non-fixed row, as the scroll position is, so used as that position it
// makes a shown row the top one.
int vekGridMetrics::GetRowOffset(int row) const
{
    int offset = 0;
    for (int r = m_grid.GetFixedRowCount(); r < row; ++r)
        offset += GetRowHeight(r);
    return offset;
}

int vekGridMetrics::GetColumnOffset(int column) const
{
    int offset = 0;
    for (int c = m_grid.GetFixedColumnCount(); c < column; ++c)
        offset += GetColumnWidth(c);
    return offset;
}

vekCellID vekGridMetrics::GetTopleftNonFixedCell() const
{
    const int vertical = m_grid.GetScrollPos(platform::ScrollView::Vertical);
    const int horizontal = m_grid.GetScrollPos(platform::ScrollView::Horizontal);
    const int rows = m_grid.GetRowCount();
    const int columns = m_grid.GetColumnCount();
    int row = m_grid.GetFixedRowCount();
    // A row is passed once its whole height lies above the scroll position: with rows of 20 and a
    // position of 50, two are passed and the third is the top one although partly scrolled. The
    // last row is never passed. With no non-fixed rows, the result is not a valid cell.
    for (int y = 0; row < rows - 1 && y + GetRowHeight(row) <= vertical; ++row)
        y += GetRowHeight(row);
    int column = m_grid.GetFixedColumnCount();
    for (int x = 0; column < columns - 1 && x + GetColumnWidth(column) <= horizontal; ++column)
        x += GetColumnWidth(column);
    return vekCellID(row, column);
}

bool vekGridMetrics::IsCellVisible(const vekCellID& cell) const
{
    // Before the window exists there is no view to test against.
    if (!m_grid.IsCreated())
        return true;
    const int fixedRows = m_grid.GetFixedRowCount();
    const int fixedColumns = m_grid.GetFixedColumnCount();
    const vekCellID topLeft = GetTopleftNonFixedCell();
    const platform::Rect view = m_grid.GetViewRect();
    const int row = cell.GetRow();
    const int column = cell.GetColumn();
    if ((column >= fixedColumns && column < topLeft.GetColumn()) || (row >= fixedRows && row < topLeft.GetRow()))
        return false;
    int x = column < fixedColumns ? 0 : GetFixedColumnWidth();
    // Only the cell's left edge is tested against the view, so a cell cut off at the right counts
    // as visible: with the view ending at 100, one starting at 90 does and one starting at 100
    // does not.
    for (int c = column < fixedColumns ? 0 : topLeft.GetColumn(); c <= column; ++c) {
        if (x >= view.right)
            return false;
        x += GetColumnWidth(c);
    }
    int y = row < fixedRows ? 0 : GetFixedRowHeight();
    for (int r = row < fixedRows ? 0 : topLeft.GetRow(); r <= row; ++r) {
        if (y >= view.bottom)
            return false;
        y += GetRowHeight(r);
    }
    return true;
}

bool vekGridMetrics::GetCellOrigin(const vekCellID& cell, platform::Point& origin) const
{
    // A cell scrolled out of view gives false with origin left untouched, so callers must test the
    // result first.
    if (!m_grid.IsCreated() || !m_grid.IsValid(cell) || !IsCellVisible(cell))
        return false;
    const vekCellID topLeft = GetTopleftNonFixedCell();
    int x = 0;
    if (cell.GetColumn() < m_grid.GetFixedColumnCount()) {
        for (int c = 0; c < cell.GetColumn(); ++c)
            x += GetColumnWidth(c);
    } else {
        x = GetFixedColumnWidth();
        for (int c = topLeft.GetColumn(); c < cell.GetColumn(); ++c)
            x += GetColumnWidth(c);
    }
    int y = 0;
    if (cell.GetRow() < m_grid.GetFixedRowCount()) {
        for (int r = 0; r < cell.GetRow(); ++r)
            y += GetRowHeight(r);
    } else {
        y = GetFixedRowHeight();
        for (int r = topLeft.GetRow(); r < cell.GetRow(); ++r)
            y += GetRowHeight(r);
    }
    origin = platform::Point{x, y};
    return true;
}

bool vekGridMetrics::GetCellRect(const vekCellID& cell, platform::Rect& rect) const
{
    platform::Point origin;
    if (!GetCellOrigin(cell, origin))
        return false;
    // Right and bottom are the cell's last pixels: a column at 50 with width 30 gives 50 to 79.
    rect = platform::Rect{origin.x, origin.y, origin.x + GetColumnWidth(cell.GetColumn()) - 1,
                          origin.y + GetRowHeight(cell.GetRow()) - 1};
    return true;
}

vekCellID vekGridMetrics::GetCellFromPoint(platform::Point point, bool allowFixed) const
{
    const vekCellID topLeft = GetTopleftNonFixedCell();
    if (!m_grid.IsValid(topLeft))
        return vekCellID();
    const int column = BandAt(point.x, GetFixedColumnWidth(), m_grid.GetFixedColumnCount(), topLeft.GetColumn(),
                              m_grid.GetColumnCount(), allowFixed, [this](int c) { return GetColumnWidth(c); });
    const int row = BandAt(point.y, GetFixedRowHeight(), m_grid.GetFixedRowCount(), topLeft.GetRow(),
                           m_grid.GetRowCount(), allowFixed, [this](int r) { return GetRowHeight(r); });
    if (row < 0 || column < 0)
        return vekCellID();
    return vekCellID(row, column);
}

vekCellRange vekGridMetrics::GetVisibleNonFixedCellRange(platform::Rect* rect) const
{
    const platform::Rect client = m_grid.GetViewRect();
    const vekCellID topLeft = GetTopleftNonFixedCell();
    const int rows = m_grid.GetRowCount();
    const int columns = m_grid.GetColumnCount();
    int bottom = GetFixedRowHeight();
    int row = topLeft.GetRow();
    for (; row < rows; ++row) {
        bottom += GetRowHeight(row);
        // The row that reaches the bottom edge is the last one, even if cut off. Without one the
        // loop ends at the row count, which the min at the end brings back to the last row.
        if (bottom >= client.bottom) {
            bottom = client.bottom;
            break;
        }
    }
    int right = GetFixedColumnWidth();
    int column = topLeft.GetColumn();
    for (; column < columns; ++column) {
        right += GetColumnWidth(column);
        if (right >= client.right) {
            right = client.right;
            break;
        }
    }
    // The rectangle starts at 0 and so takes in the fixed bands, unlike the range.
    if (rect != nullptr)
        *rect = platform::Rect{0, 0, right, bottom};
    return vekCellRange(topLeft.GetRow(), topLeft.GetColumn(), std::min(row, rows - 1), std::min(column, columns - 1));
}

bool vekGridMetrics::IsOnRowDivider(platform::Point point, int capture) const
{
    if (point.x >= GetFixedColumnWidth())
        return false;
    const vekCellID cell = GetCellFromPoint(point, true);
    platform::Point origin;
    if (!GetCellOrigin(cell, origin))
        return false;
    // Either edge counts, but row 0 has no divider above it: a row from 40 to 60 with a capture of
    // 3 answers at 43 and 57, not at 50.
    return (point.y - origin.y <= capture && cell.GetRow() != 0)
        || origin.y + GetRowHeight(cell.GetRow()) - point.y <= capture;
}

bool vekGridMetrics::IsOnColumnDivider(platform::Point point, int capture) const
{
    if (point.y >= GetFixedRowHeight())
        return false;
    const vekCellID cell = GetCellFromPoint(point, true);
    platform::Point origin;
    if (!GetCellOrigin(cell, origin))
        return false;
    // The same rule across the columns, where column 0 has no divider at its left.
    return (point.x - origin.x <= capture && cell.GetColumn() != 0)
        || origin.x + GetColumnWidth(cell.GetColumn()) - point.x <= capture;
}
