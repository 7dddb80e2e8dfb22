/*
 * Keeps errors by value in one block that Expand enlarges by 32. Add turns away no-error values,
 * while Push stores whatever it is given and serves both Add and CopyFrom. Removal goes through
 * Shrink, which cuts from the end. References from GetAt hold only until the storage is replaced.
 */
#include "vekErrorCO.h"

#include "vekError.h"
#include "vekStorageUtils.h"

#include <algorithm>

static constexpr int GROWTH = 32;

vekErrorCO::vekErrorCO() = default;

vekErrorCO::vekErrorCO(const vekErrorCO& other)
    : vekContainer()
{
    CopyFrom(other);
}

vekErrorCO& vekErrorCO::operator=(const vekErrorCO& other)
{
    CopyFrom(other);
    return *this;
}

vekErrorCO::~vekErrorCO()
{
    delete[] m_items;
}

void vekErrorCO::Expand()
{
    const int newSize = m_capacity + GROWTH;
    MoveToNewStorage(m_items, std::min(m_count, m_capacity), newSize);
    m_capacity = newSize;
    m_maxSize = newSize;
}

void vekErrorCO::Shrink(int n)
{
    DropItemsFrom(m_items, m_count, m_capacity, n);
}

bool vekErrorCO::Add(const vekError& error)
{
    if (!error.IsError())
        return false;
    Push(error);
    return true;
}

void vekErrorCO::Push(const vekError& error)
{
    StoreCopyAt(m_items, m_count, m_capacity, error, [this] { Expand(); });
    ++m_count;
}

bool vekErrorCO::Add(int32_t code)
{
    return Add(vekError(code));
}

void vekErrorCO::CopyFrom(const vekErrorCO& other)
{
    if (&other == this)
        return;
    // Values beyond the other's count are let go of, so that the lists come out equal.
    Shrink(other.m_count);
    // With 5 values here and 3 there, Shrink has left 3 to overwrite; with 2 here and 5 there, 2
    // are overwritten and 3 pushed.
    for (int i = 0; i < m_count; ++i)
        m_items[i] = other.m_items[i];
    // Push rather than Add: a value changed to no error through GetAt must still be copied, or the
    // counts would differ.
    for (int i = m_count; i < other.m_count; ++i)
        Push(other.m_items[i]);
}

void vekErrorCO::Append(const vekErrorCO& other)
{
    const int count = other.m_count; // a list may be appended to itself
    for (int i = 0; i < count; ++i)
        Add(other.m_items[i]);
}

vekError vekErrorCO::Pop()
{
    // An empty list asks for index -1, which IsSet rejects.
    if (!IsSet(m_count - 1))
        return vekError();
    // Copied out first, because Shrink lets go of the element.
    vekError last = m_items[m_count - 1];
    Shrink(m_count - 1);
    return last;
}

bool vekErrorCO::IsEqual(const vekErrorCO& other) const
{
    if (m_count != other.m_count)
        return false;
    for (int i = 0; i < m_count; ++i)
    {
        if (!m_items[i].IsEqual(other.m_items[i]))
            return false;
    }
    return true;
}

vekError& vekErrorCO::GetAt(int index)
{
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekError>();
}

const vekError& vekErrorCO::GetAt(int index) const
{
    return IsSet(index) ? m_items[index] : ClearedScratchItem<vekError>();
}
