/*
 * Turns a value into its parameter along a range, which may also run downwards.
 */
#include "vekParametricBoundary.h"

#include "vekGeometryConstants.h"

vekParametricBoundary::vekParametricBoundary(double start, double end)
    : m_start(start)
    , m_end(end)
{
}

vekParametricBoundary::~vekParametricBoundary() = default;

double vekParametricBoundary::GetParameter(double value) const
{
    const double width = m_end - m_start;
    // Avoids dividing by a width near 0. Otherwise 15 in 10 to 30 gives 0.25, and 50 gives 2:
    // nothing is clamped.
    if (vekIsWithin(width, vekZERO_VALUE))
        return m_minParametric;
    return (value - m_start) / width;
}
