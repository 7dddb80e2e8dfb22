#pragma once
// A closed interval of doubles, min then max, with tolerant containment tests.
// Nothing keeps min below max: a range (3, -3) is stored as given and has a negative length.

class vekRange
{
public:
    vekRange(double min, double max) : m_min(min), m_max(max) {}
    vekRange(const vekRange& other) = default;
    vekRange& operator=(const vekRange& other) = default;

    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    void SetMin(double min) { m_min = min; }
    void SetMax(double max) { m_max = max; }
    void Set(double min, double max)
    {
        m_min = min;
        m_max = max;
    }

    // max - min (negative when min > max).
    double GetLength() const { return m_max - m_min; }

    // Strictly inside: x lies more than 1e-9 above min and more than 1e-9 below max.
    bool IsInside(double x) const;
    // Inside or within 1e-9 of either bound.
    bool IsInsideOrOn(double x) const;

private:
    double m_min;
    double m_max;
};
