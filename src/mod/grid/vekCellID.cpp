/*
 * Changes a cell's row and column in place without range checks, and packs both into one integer
 * key.
 */
#include "vekCellID.h"

vekCellID& vekCellID::SetColumn(int column)
{
    m_column = column;
    return *this;
}

void vekCellID::Set(int row, int column)
{
    SetRow(row);
    SetColumn(column);
}

int vekCellID::OffsetRow(int delta)
{
    m_row += delta;
    return m_row;
}

int vekCellID::OffsetColumn(int delta)
{
    m_column += delta;
    return m_column;
}

uint32_t vekCellID::GetKey() const
{
    // Row 3, column 2 gives 0x00020003; the mask keeps the sign bits of a negative row out of the
    // column's half.
    return (static_cast<uint32_t>(m_column) << 16) | (static_cast<uint32_t>(m_row) & 0xFFFFu);
}
