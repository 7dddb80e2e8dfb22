/*
 * Clamps numbers into a stored range, as doubles, ints or text. Clamp and ClampInt apply the
 * bounds even before SetRange, when both are 0, so callers ask HasRange first; ClampText asks it
 * itself.
 */
#include "vekValueDisplayer.h"

#include "vekString.h"
#include "vekUnits.h"

#include <cmath>
#include <limits>

namespace
{
// A bound cut toward zero, held within the int range.
int BoundToInt(double bound)
{
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(bound))
        return 0;
    if (bound >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (bound <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(bound);
}
} // namespace

vekValueDisplayer::vekValueDisplayer(bool angle)
    : m_angle(angle)
{
}

vekValueDisplayer::~vekValueDisplayer() = default;

void vekValueDisplayer::SetRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_rangeMode = RANGE_SET;
}

double vekValueDisplayer::Clamp(double x) const
{
    if (x > m_maximum)
        return m_maximum;
    if (x < m_minimum)
        return m_minimum;
    return x;
}

int vekValueDisplayer::ClampInt(int x) const
{
    const int maximum = BoundToInt(m_maximum);
    const int minimum = BoundToInt(m_minimum);
    if (x > maximum)
        return maximum;
    if (x < minimum)
        return minimum;
    return x;
}

void vekValueDisplayer::ClampText(vekString& text) const
{
    if (!HasRange())
        return;
    // The 0.0 stands for text that is no number, so a range of 2 to 5 turns such text into 2.
    double value = 0.0;
    text.GetAsDouble(value);
    text.Clear();
    vekUnits::AppendNumber(text, Clamp(value), m_angle);
}
