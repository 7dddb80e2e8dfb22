#include "vekCyclicRange.h"

#include "vekGeometryConstants.h"

#include <cmath>

// The conversions step by one width at a time, because the behaviour at the tolerance of
// the bounds is defined by those steps. A value far away first jumps by whole widths to
// near the range, so no input loops for long. A width within the zero tolerance (or
// negative, which would step away from the range for ever) counts as no width and answers
// min; the step cap guards widths too small to change the value they are added to.

namespace {
constexpr double FAR_WIDTHS = 64.0;
constexpr int MAX_STEPS = 1024;

bool HasUsableWidth(double width, double x)
{
    return width > vekZERO_VALUE && std::isfinite(width) && std::isfinite(x);
}
}

double vekCyclicRange::BringNear(double x, double width) const
{
    const double offset = x - GetMin();
    if (offset > FAR_WIDTHS * width || offset < -FAR_WIDTHS * width)
        return GetMin() + std::fmod(offset, width);
    return x;
}

double vekCyclicRange::ConvertToRange(double x, bool includeMax) const
{
    const double min = GetMin();
    const double max = GetMax();
    const double width = max - min;
    if (!HasUsableWidth(width, x))
        return min;

    x = BringNear(x, width);
    // Without max in the range, a value within the tolerance of max is beyond it already.
    for (int step = 0; (includeMax ? x - max > vekZERO_VALUE : x - max >= -vekZERO_VALUE) && step < MAX_STEPS;
         ++step)
        x -= width;
    for (int step = 0; x - min < -vekZERO_VALUE && step < MAX_STEPS; ++step)
        x += width;
    return x;
}
