#pragma once
// A pair of tolerance limits. They may be stored in either order; every read answers them
// ordered, so GetUpper is always the larger.

class vekMeasuredTolerance
{
public:
    // +2 and -2.
    vekMeasuredTolerance() = default;
    vekMeasuredTolerance(double upper, double lower) : m_upper(upper), m_lower(lower) {}

    // Stored unchanged, not ordered.
    void SetUpper(double upper) { m_upper = upper; }
    void SetLower(double lower) { m_lower = lower; }
    double GetUpper() const { return m_upper < m_lower ? m_lower : m_upper; }
    double GetLower() const { return m_upper < m_lower ? m_upper : m_lower; }
    // Swaps the stored limits when the upper one is the smaller.
    void Order();
    // Both ordered limits within 1e-9.
    bool IsEqual(const vekMeasuredTolerance& other) const;

private:
    double m_upper = 2.0;
    double m_lower = -2.0;
};
