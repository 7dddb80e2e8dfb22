#pragma once
// Shared by the geometry tests and the tests of geometry in the model database: the
// tolerant comparison of the checks, the constants the tests write out, and points and
// vectors as text for the checks' messages.

#include "vekCoordinate.h"
#include "vekString.h"
#include "vekVector.h"

namespace vekGeometryUTestTools {

constexpr double QUARTER_PI = 0.7853981633974483;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double THREE_QUARTER_PI = 2.356194490192345;
constexpr double PI = 3.141592653589793;
constexpr double FIVE_QUARTER_PI = 3.9269908169872414;
constexpr double THREE_HALF_PI = 4.71238898038469;
constexpr double SEVEN_QUARTER_PI = 5.497787143782138;
constexpr double TWO_PI = 6.283185307179586;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

// value lies within 1e-9 of expected, both bounds included.
inline bool Near(double value, double expected)
{
    return value - expected >= -1e-9 && value - expected <= 1e-9;
}

// "(x, y, z)" and "(i, j, k)", nine significant digits each.
inline vekString Describe(const vekCoordinate& c)
{
    vekString text;
    text.Format("(%.9g, %.9g, %.9g)", c.GetX(), c.GetY(), c.GetZ());
    return text;
}

inline vekString Describe(const vekVector& v)
{
    vekString text;
    text.Format("(%.9g, %.9g, %.9g)", v.GetI(), v.GetJ(), v.GetK());
    return text;
}

} // namespace vekGeometryUTestTools
