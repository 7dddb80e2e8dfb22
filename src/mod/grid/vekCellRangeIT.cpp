/*
 * Turns a running index into a row and column of the range, reading the bounds afresh at each
 * step.
 */
#include "vekCellRangeIT.h"

#include "vekCellRange.h"

vekCellRangeIT::vekCellRangeIT(vekCellRange& range) : vekIterator(&range, PLAIN), m_range(range)
{
}

vekCellRangeIT::~vekCellRangeIT() = default;

int vekCellRangeIT::Reset()
{
    const int count = vekIterator::Reset();
    m_current = vekCellID();
    return count;
}

bool vekCellRangeIT::Next()
{
    const int count = m_range.GetCount();
    if (m_forwardIndex >= count)
        return false;
    ++m_forwardIndex;
    if (m_forwardIndex >= count)
        return false;
    // A count above 0 means a positive column span, so the division holds. With 3 columns from
    // cell (2, 1), index 4 gives (3, 2).
    const int columns = m_range.GetColumnSpan();
    const int row = m_forwardIndex / columns;
    m_current.Set(m_range.GetMinRow() + row, m_range.GetMinColumn() + m_forwardIndex - row * columns);
    return true;
}

bool vekCellRangeIT::Prev()
{
    return false;
}
