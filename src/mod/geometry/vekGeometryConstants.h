#pragma once
// Tolerances and unit factors shared by the geometry and maths classes.

// Absolute zero tolerance of lengths, components and angles (inclusive).
constexpr double vekZERO_VALUE = 1e-9;
// Same-sense test, line-plane parallelism and the smallest invertible determinant.
constexpr double vekSENSE_VALUE = 1e-8;

constexpr double vekPI = 3.141592653589793;
constexpr double vekHALF_PI = 1.5707963267948966;
constexpr double vekTHREE_HALF_PI = 4.71238898038469;
constexpr double vekTWO_PI = 6.283185307179586;

constexpr double vekDEGREES_PER_RADIAN = 57.29577951308232;
constexpr double vekRADIANS_PER_DEGREE = 0.017453292519943295;

// True when value lies within tolerance of 0, both bounds included.
constexpr bool vekIsWithin(double value, double tolerance)
{
    return value >= -tolerance && value <= tolerance;
}
