#pragma once
// Measuring methods without duplicates, one of them possibly the current one.

#include "vekMeasMethodCO.h"

class vekMeasMethodSet
{
public:
    vekMeasMethodSet() = default;
    vekMeasMethodSet(const vekMeasMethodSet& other) = default;
    vekMeasMethodSet& operator=(const vekMeasMethodSet& other) = default;
    virtual ~vekMeasMethodSet();

    // False when the code is already in the set.
    bool Add(int code);
    // False when absent. The current index follows its method; it is cleared when the
    // current method itself is removed.
    bool Remove(int code);
    int IndexOf(int code) const;
    int GetCount() const { return m_methods.GetCount(); }
    const vekMeasMethodCO& GetMethods() const { return m_methods; }
    // Empties the set; the current index stays.
    void Clear() { m_methods.Reset(); }

    // The current index becomes the code's position (-1 when absent) and is answered.
    int SetCurrent(int code);
    int GetCurrentIndex() const { return m_current; }
    bool HasCurrent() const { return m_current >= 0 && m_current < GetCount(); }
    // The current method's code; AUTO without a current method.
    int GetCurrent() const;

    // The methods of this set that the other contains, in this set's order, added to the
    // result; the result's current method is this set's, else the other's, else TOUCH, as
    // far as the result contains it. Answers the result's count.
    int Intersect(const vekMeasMethodSet& other, vekMeasMethodSet& result) const;
    // Equal counts and an intersection of that count.
    bool operator==(const vekMeasMethodSet& other) const;
    bool operator!=(const vekMeasMethodSet& other) const { return !(*this == other); }

private:
    vekMeasMethodCO m_methods;
    int m_current = -1;
};
