#pragma once
// The cells of a grid: one row of cells per grid row, every row as long as the column count.
// The store owns the cells it holds and deletes those still in it when it goes; a place may
// also hold no cell (null). Positions outside the counts read as null and are never written.
//
// It knows nothing of fixed rows, selection or drawing: the grid makes the cells (its cell
// factory) and says where they go; the store keeps them in order through inserts, deletes
// and sorts.

#include "vekCompareFunctions.h"

#include <memory>
#include <vector>

class vekGridCellBase;

class vekGridCellStore
{
public:
    vekGridCellStore();
    ~vekGridCellStore();
    vekGridCellStore(const vekGridCellStore&) = delete;
    vekGridCellStore& operator=(const vekGridCellStore&) = delete;

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return m_columnCount; }
    bool Contains(int row, int column) const;
    // The cell at the place; null outside the counts or where no cell is.
    vekGridCellBase* GetAt(int row, int column) const;
    // Puts a cell the store then owns in place of the one there, which is deleted.
    void Put(int row, int column, std::unique_ptr<vekGridCellBase> cell);
    // Puts the cell in place of the one there, which the store gives up without deleting it:
    // whoever put it there keeps it. Nothing outside the counts.
    void Replace(int row, int column, vekGridCellBase* cell);
    // Takes the cell out of its place (null stays behind); null outside the counts.
    std::unique_ptr<vekGridCellBase> Take(int row, int column);

    // Rows and columns of empty places. The cells of a row or column being removed must have
    // been taken out first (what is left is deleted).
    void AppendRow();
    void RemoveLastRow();
    void InsertRow(int position);
    void RemoveRow(int row);
    void InsertColumn(int position);
    void RemoveColumn(int column);
    void SetColumnCount(int columns);
    void Clear();

    // The rows low .. high in the stable order of the column's texts by the compare function
    // (ascending or descending): the row numbers in their new order. The library's integer and
    // floating-point compares read each text as a number once. Whatever the compare function
    // answers, every row appears exactly once.
    std::vector<int> SortedRows(int column, int low, int high, bool ascending, vekCompareFunction compare) const;
    // Puts the cells of rows low .. low + order.size() - 1 in the order given (row numbers), in
    // the columns first .. last only.
    void ReorderRows(int low, const std::vector<int>& order, int first, int last);

private:
    using Row = std::vector<std::unique_ptr<vekGridCellBase>>;

    std::vector<Row> m_rows;
    int m_columnCount = 0;
};
