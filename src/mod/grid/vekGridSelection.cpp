/*
 * Selected cells and an earlier copy of them sit in hash maps whose 64-bit key packs column and
 * row and whose value is the cell itself, so cell lists and bounds come straight from the entries,
 * in no particular order.
 */
#include "vekGridSelection.h"

#include <algorithm>

uint64_t vekGridSelection::KeyOf(const vekCellID& cell)
{
    // The casts to 32 bits unsigned keep a negative row from spreading its sign over the column
    // half. Column 2, row 5 gives 0x200000005.
    return (static_cast<uint64_t>(static_cast<uint32_t>(cell.GetColumn())) << 32) | static_cast<uint32_t>(cell.GetRow());
}

std::vector<vekCellID> vekGridSelection::CellsOf(const CellMap& map)
{
    std::vector<vekCellID> cells;
    cells.reserve(map.size());
    for (const auto& entry : map)
        cells.push_back(entry.second);
    return cells;
}

bool vekGridSelection::Contains(const vekCellID& cell) const
{
    return m_selected.count(KeyOf(cell)) != 0;
}

void vekGridSelection::Add(const vekCellID& cell)
{
    m_selected[KeyOf(cell)] = cell;
}

void vekGridSelection::Remove(const vekCellID& cell)
{
    m_selected.erase(KeyOf(cell));
}

void vekGridSelection::Clear()
{
    m_selected.clear();
}

std::vector<vekCellID> vekGridSelection::GetCells() const
{
    return CellsOf(m_selected);
}

vekCellRange vekGridSelection::GetBoundingRange(int rows, int columns) const
{
    // Starts inside out, so the first cell within rows and columns sets all four edges; with no
    // cells it is returned as it is.
    vekCellRange range(rows, columns, -1, -1);
    for (const auto& entry : m_selected) {
        const vekCellID& cell = entry.second;
        range.SetMinRow(std::min(range.GetMinRow(), cell.GetRow()));
        range.SetMinColumn(std::min(range.GetMinColumn(), cell.GetColumn()));
        range.SetMaxRow(std::max(range.GetMaxRow(), cell.GetRow()));
        range.SetMaxColumn(std::max(range.GetMaxColumn(), cell.GetColumn()));
    }
    return range;
}

void vekGridSelection::RemoveFromPrevious(const vekCellID& cell)
{
    m_previous.erase(KeyOf(cell));
}

std::vector<vekCellID> vekGridSelection::GetPreviousCells() const
{
    return CellsOf(m_previous);
}
