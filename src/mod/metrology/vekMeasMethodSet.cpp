/*
 * Keeps method codes unique by looking each one up before adding it, and tracks the current method
 * by its index in the collection. Removal therefore has to correct that index, and lookups by code
 * are linear.
 */
#include "vekMeasMethodSet.h"

vekMeasMethodSet::~vekMeasMethodSet() = default;

bool vekMeasMethodSet::Add(int code)
{
    if (IndexOf(code) >= 0)
        return false;
    return m_methods.Add(vekMeasMethod(code));
}

bool vekMeasMethodSet::Remove(int code)
{
    const int index = IndexOf(code);
    if (index < 0)
        return false;
    m_methods.RemoveAt(index);
    // With the current index at 2, removing index 0 moves it to 1, so it still names the same
    // method.
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    return true;
}

int vekMeasMethodSet::IndexOf(int code) const
{
    for (int i = 0; i < m_methods.GetCount(); ++i)
        if (m_methods.GetAt(i)->GetCode() == code)
            return i;
    return -1;
}

int vekMeasMethodSet::SetCurrent(int code)
{
    m_current = IndexOf(code);
    return m_current;
}

int vekMeasMethodSet::GetCurrent() const
{
    return HasCurrent() ? m_methods.GetAt(m_current)->GetCode() : static_cast<int>(vekMeasMethod::AUTO);
}

// The result is not emptied first, and its current method stays untouched when neither set has
// one. A candidate missing from the result, TOUCH included, leaves it without a current method.
int vekMeasMethodSet::Intersect(const vekMeasMethodSet& other, vekMeasMethodSet& result) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const int code = m_methods.GetAt(i)->GetCode();
        if (other.IndexOf(code) >= 0)
            result.Add(code);
    }
    if (HasCurrent() || other.HasCurrent())
    {
        int candidate = vekMeasMethod::TOUCH;
        if (HasCurrent() && result.IndexOf(GetCurrent()) >= 0)
            candidate = GetCurrent();
        else if (other.HasCurrent() && result.IndexOf(other.GetCurrent()) >= 0)
            candidate = other.GetCurrent();
        result.SetCurrent(candidate);
    }
    return result.GetCount();
}

bool vekMeasMethodSet::operator==(const vekMeasMethodSet& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    vekMeasMethodSet common;
    // As codes are unique, equal counts and a full intersection mean the same codes; order and
    // current method do not matter.
    return Intersect(other, common) == GetCount();
}
