#pragma once
// A grid cell named by its row and column, both counted from 0 with the fixed ones included.
// (-1, -1) stands for no cell. Validity says only that both are 0 or more; whether the cell
// exists in a given grid is the grid's question.

#include <cstdint>

class vekCellID
{
public:
    vekCellID() = default;
    vekCellID(int row, int column) : m_row(row), m_column(column) {}

    bool IsValid() const { return m_row >= 0 && m_column >= 0; }
    bool operator==(const vekCellID& other) const { return m_row == other.m_row && m_column == other.m_column; }
    bool operator!=(const vekCellID& other) const { return !(*this == other); }

    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    void SetRow(int row) { m_row = row; }
    // Answers the identifier itself.
    vekCellID& SetColumn(int column);
    void Set(int row, int column);
    // Adds delta and answers the new row (column).
    int OffsetRow(int delta);
    int OffsetColumn(int delta);

    // A 32-bit key of the cell: column in the high 16 bits, row in the low 16 bits. Rows or
    // columns beyond 65535 share keys, so the grid keys its selection by the whole numbers.
    uint32_t GetKey() const;

private:
    int m_row = -1;
    int m_column = -1;
};
