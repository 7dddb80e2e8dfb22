/*
 * Keeps column descriptions by value in an array that grows by a fixed step, with the used entries
 * packed at the front. Adding makes room first, and removing closes the gap, so indices after the
 * change shift by one.
 */
#include "vekGridColumnCO.h"

vekGridColumnCO::~vekGridColumnCO() = default;

void vekGridColumnCO::Add(const vekGridColumn& column)
{
    if (IsFull())
        Expand();
    m_columns[m_count++] = column;
}

bool vekGridColumnCO::InsertAt(int index, const vekGridColumn& column)
{
    if (index != -1 && (index < 0 || index > m_count))
        return false;
    if (IsFull() || m_count + 1 >= GetMaxSize())
        Expand();
    if (index == -1)
        return true;
    // Runs from the end so that no entry is overwritten before it has been copied.
    for (int i = m_count; i > index; --i)
        m_columns[i] = m_columns[i - 1];
    m_columns[index] = column;
    ++m_count;
    return true;
}

bool vekGridColumnCO::SetAt(int index, const vekGridColumn& column)
{
    if (index < 0 || index >= m_count)
        return false;
    m_columns[index] = column;
    return true;
}

vekGridColumn* vekGridColumnCO::GetAt(int index)
{
    return index >= 0 && index < m_count ? &m_columns[index] : nullptr;
}

const vekGridColumn* vekGridColumnCO::GetAt(int index) const
{
    return index >= 0 && index < m_count ? &m_columns[index] : nullptr;
}

void vekGridColumnCO::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    for (int i = index; i + 1 < m_count; ++i)
        m_columns[i] = m_columns[i + 1];
    // Resets the vacated last slot so that it keeps no copy of a column.
    m_columns[m_count - 1] = vekGridColumn();
    --m_count;
}

int vekGridColumnCO::Find(const vekString& title) const
{
    // Searching backwards makes the last of several equal titles win.
    for (int i = m_count - 1; i >= 0; --i) {
        if (m_columns[i].GetTitle() == title)
            return i;
    }
    return -1;
}

void vekGridColumnCO::RemoveByTitle(const vekString& title)
{
    // An unknown title gives -1, which RemoveAt ignores.
    RemoveAt(Find(title));
}

void vekGridColumnCO::Expand()
{
    const int capacity = GetMaxSize() + GROWTH;
    auto columns = std::make_unique<vekGridColumn[]>(static_cast<size_t>(capacity));
    for (int i = 0; i < m_count; ++i)
        columns[i] = m_columns[i];
    // Pointers obtained from GetAt refer to the old array and must not be used after this.
    m_columns = std::move(columns);
    SetMaxSize(capacity);
}
