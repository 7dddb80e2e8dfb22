#include "vekErrorCO.h"

#include "vekError.h"

#include <utility>

static constexpr int GROWTH = 32;

// Answered for an index outside a list, cleared each time.
static vekError& ScratchError()
{
    thread_local vekError scratch;
    scratch = vekError();
    return scratch;
}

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
    vekError* items = new vekError[newSize];
    for (int i = 0; i < m_count && i < m_capacity; ++i)
        items[i] = std::move(m_items[i]);
    delete[] m_items;
    m_items = items;
    m_capacity = newSize;
    m_maxSize = newSize;
}

void vekErrorCO::Shrink(int n)
{
    if (m_count > m_capacity)
        m_count = m_capacity;
    while (n >= 0 && m_count > n)
        m_items[--m_count] = vekError();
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
    if (m_count >= m_capacity)
    {
        const vekError value(error); // the error may be one of ours, moved by Expand
        Expand();
        m_items[m_count] = value;
    }
    else
        m_items[m_count] = error;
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
    for (int i = 0; i < m_count; ++i)
        m_items[i] = other.m_items[i];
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
    if (!IsSet(m_count - 1))
        return vekError();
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
    return IsSet(index) ? m_items[index] : ScratchError();
}

const vekError& vekErrorCO::GetAt(int index) const
{
    return IsSet(index) ? m_items[index] : ScratchError();
}
