/*
 * Holds the cells as a vector of rows beside a separate column count, and the column edits change
 * both together so that every row keeps that length. Calls given a position outside the counts do
 * nothing or answer null, except ReorderRows, which uses its indices unchecked. A sort takes two
 * calls: SortedRows only works out the new order of row numbers, and ReorderRows then moves the
 * cells to match it.
 */
#include "vekGridCellStore.h"

#include "vekGridCellBase.h"

#include <algorithm>
#include <numeric>

namespace {

// A stable bottom-up merge sort of the positions 0 .. count - 1, `before(a, b)` saying whether
// position a must come before position b. A merge only ever takes the next position of one of
// two runs, so whatever `before` answers (inconsistent, not a strict order) every position ends
// up exactly once, and positions that compare equal keep their order.
template <typename Before>
std::vector<int> MergeSortedPositions(int count, Before before)
{
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> merged(order.size());
    // Runs of `width` sorted positions are merged in pairs, doubling each pass. With 5 positions
    // the widths are 1, 2 and 4; in the first two passes position 4 has no partner run, so the
    // clamped bounds leave the right run empty and it is copied over.
    for (size_t width = 1; width < order.size(); width *= 2) {
        for (size_t start = 0; start < order.size(); start += 2 * width) {
            const size_t middle = std::min(start + width, order.size());
            const size_t end = std::min(start + 2 * width, order.size());
            size_t left = start;
            size_t right = middle;
            size_t out = start;
            // The position from the right run is passed first and wins only if it must come before
            // the left one; a tie takes the left, which keeps the sort stable.
            while (left < middle && right < end)
                merged[out++] = before(order[right], order[left]) ? order[right++] : order[left++];
            while (left < middle)
                merged[out++] = order[left++];
            while (right < end)
                merged[out++] = order[right++];
        }
        order.swap(merged);
    }
    return order;
}

} // namespace

vekGridCellStore::vekGridCellStore() = default;

vekGridCellStore::~vekGridCellStore() = default;

bool vekGridCellStore::Contains(int row, int column) const
{
    return row >= 0 && row < GetRowCount() && column >= 0 && column < m_columnCount;
}

vekGridCellBase* vekGridCellStore::GetAt(int row, int column) const
{
    return Contains(row, column) ? m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)].get() : nullptr;
}

void vekGridCellStore::Put(int row, int column, std::unique_ptr<vekGridCellBase> cell)
{
    // Outside the counts the cell is not stored and is deleted with the parameter.
    if (Contains(row, column))
        m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::move(cell);
}

void vekGridCellStore::Replace(int row, int column, vekGridCellBase* cell)
{
    if (!Contains(row, column))
        return;
    std::unique_ptr<vekGridCellBase>& place = m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    // The cell there stays with whoever put it there.
    static_cast<void>(place.release());
    // The place is already empty, so reset deletes nothing, even when the same cell is put back.
    place.reset(cell);
}

std::unique_ptr<vekGridCellBase> vekGridCellStore::Take(int row, int column)
{
    if (!Contains(row, column))
        return nullptr;
    return std::move(m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
}

void vekGridCellStore::AppendRow()
{
    m_rows.emplace_back(static_cast<size_t>(m_columnCount));
}

void vekGridCellStore::RemoveLastRow()
{
    if (!m_rows.empty())
        m_rows.pop_back();
}

void vekGridCellStore::InsertRow(int position)
{
    if (position >= 0 && position <= GetRowCount())
        m_rows.insert(m_rows.begin() + position, Row(static_cast<size_t>(m_columnCount)));
}

void vekGridCellStore::RemoveRow(int row)
{
    if (row >= 0 && row < GetRowCount())
        m_rows.erase(m_rows.begin() + row);
}

void vekGridCellStore::InsertColumn(int position)
{
    // A position equal to the count is valid and adds the column at the end.
    if (position < 0 || position > m_columnCount)
        return;
    for (Row& cells : m_rows)
        cells.insert(cells.begin() + position, nullptr);
    ++m_columnCount;
}

void vekGridCellStore::RemoveColumn(int column)
{
    if (column < 0 || column >= m_columnCount)
        return;
    for (Row& cells : m_rows)
        cells.erase(cells.begin() + column);
    --m_columnCount;
}

void vekGridCellStore::SetColumnCount(int columns)
{
    if (columns < 0)
        return;
    for (Row& cells : m_rows)
        cells.resize(static_cast<size_t>(columns));
    // Kept even when there are no rows, because AppendRow and InsertRow size new rows by it.
    m_columnCount = columns;
}

void vekGridCellStore::Clear()
{
    m_rows.clear();
    m_columnCount = 0;
}

std::vector<int> vekGridCellStore::SortedRows(int column, int low, int high, bool ascending,
                                              vekCompareFunction compare) const
{
    // Each row's text is read once. The numeric compare functions of the library are applied
    // to the numbers read once from the texts, as they would read them on every comparison.
    const int count = high - low + 1;
    std::vector<vekString> texts;
    texts.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int row = low; row <= high; ++row) {
        // A place without a cell takes part in the sort with a default text.
        const vekGridCellBase* cell = GetAt(row, column);
        texts.push_back(cell ? cell->GetText() : vekString());
    }
    std::vector<int> order;
    if (compare == &DoubleCmp || compare == &IntCmp) {
        std::vector<double> numbers(texts.size(), 0.0);
        for (size_t i = 0; i < texts.size(); ++i) {
            long whole = 0;
            double value = 0.0;
            // A text that can't be read as a number counts as 0, so ascending it lands between -3
            // and 5.
            if (compare == &IntCmp)
                numbers[i] = texts[i].GetAsLong(whole) ? static_cast<double>(whole) : 0.0;
            else
                numbers[i] = texts[i].GetAsDouble(value) ? value : 0.0;
        }
        texts.clear();
        order = MergeSortedPositions(count, [&](int right, int left) {
            const double a = numbers[static_cast<size_t>(right)];
            const double b = numbers[static_cast<size_t>(left)];
            // Descending flips the comparison instead of reversing the result, so rows with equal
            // numbers keep their order either way.
            return ascending ? a < b : a > b;
        });
    } else {
        order = MergeSortedPositions(count, [&](int right, int left) {
            const int result = compare(texts[static_cast<size_t>(right)], texts[static_cast<size_t>(left)], 0);
            return ascending ? result < 0 : result > 0;
        });
    }
    // Positions count from 0 within the range; with low 2, the order 1, 0, 2 becomes rows 3, 2, 4.
    for (int& row : order)
        row += low;
    return order;
}

void vekGridCellStore::ReorderRows(int low, const std::vector<int>& order, int first, int last)
{
    // `order` must name each row of the range exactly once, or cells would be overwritten and
    // places left null. A column is moved out completely before anything is written back, since
    // sources and targets overlap: with low 1 and order 3, 1, 2, row 1 gets row 3's cell, row 2
    // gets row 1's and row 3 gets row 2's.
    Row moved(order.size());
    for (int column = first; column <= last; ++column) {
        for (size_t i = 0; i < order.size(); ++i)
            moved[i] = std::move(m_rows[static_cast<size_t>(order[i])][static_cast<size_t>(column)]);
        for (size_t i = 0; i < order.size(); ++i)
            m_rows[static_cast<size_t>(low) + i][static_cast<size_t>(column)] = std::move(moved[i]);
    }
}
