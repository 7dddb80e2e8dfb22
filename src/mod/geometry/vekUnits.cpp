/*
 * Holds the unit and display settings as file-level variables that the conversions read at the
 * moment of the call, so a changed setting affects later calls but no value already converted.
 * Lengths differ by a single factor, while angles pass through decimal degrees, which units 3 and
 * 4 share. The private helpers supply the power of ten for a comparison tolerance and the whole
 * parts for splitting an angle.
 */
#include "vekUnits.h"

#include "vekGeometryConstants.h"
#include "vekString.h"

#include <cstdlib>

namespace {

constexpr int UNIT_MM = 1;
constexpr int UNIT_INCH = 2;
constexpr int UNIT_DEGREES = 3;
constexpr int UNIT_DMS = 4;
constexpr int UNIT_RADIANS = 5;
constexpr double MM_PER_INCH = 25.4;
constexpr int MAX_LENGTH_DECIMALS = 7;
// Half an arc-second in degrees, so that truncated seconds come out rounded.
constexpr double HALF_SECOND = 1.0 / 7200.0;

int g_lengthUnit = UNIT_MM;
int g_angleUnit = UNIT_DEGREES;
int g_displayMode = 0;
int g_lengthDecimals = 3;
int g_angleDecimals = 4;
int g_editDecimals = 6;

bool IsDegreeUnit(int unit)
{
    return unit == UNIT_DEGREES || unit == UNIT_DMS;
}

// 10 to an integer power by repeated squaring; a negative power gives the inverse.
double PowerOfTen(int exponent)
{
    // Negating in unsigned arithmetic keeps the lowest int defined, since its positive counterpart
    // does not fit an int.
    unsigned int e = exponent < 0 ? 0u - static_cast<unsigned int>(exponent) : static_cast<unsigned int>(exponent);
    double result = 1.0;
    double base = 10.0;
    // Each bit of e stands for one squaring of the base. For 5 (binary 101) the result takes 10,
    // skips 100 and takes 10000, giving 100000.
    while (e != 0)
    {
        if (e & 1u)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return exponent < 0 ? 1.0 / result : result;
}

// The whole part of a non-negative value; values beyond the int range (or NaN) are held
// at its ends so that the conversion to int stays defined.
double WholePart(double value)
{
    constexpr double LARGEST = 2147483647.0;
    // Written as a negated comparison because NaN fails every ordering test and so ends up here
    // too.
    if (!(value > 0.0))
        return 0.0;
    if (value >= LARGEST)
        return LARGEST;
    return static_cast<double>(static_cast<int>(value));
}

} // namespace

namespace vekUnits {

void SetUnit(int code)
{
    // The length and angle units are separate settings, so choosing one leaves the other as it
    // was.
    if (code == UNIT_MM || code == UNIT_INCH)
        g_lengthUnit = code;
    else if (code >= UNIT_DEGREES && code <= UNIT_RADIANS)
        g_angleUnit = code;
}

int GetLengthUnit() { return g_lengthUnit; }
void SetLengthUnit(int unit) { g_lengthUnit = unit; }
int GetAngleUnit() { return g_angleUnit; }
int GetDisplayMode() { return g_displayMode; }
void SetDisplayMode(int mode) { g_displayMode = mode; }
int GetLengthDecimals() { return g_lengthDecimals; }
void SetLengthDecimals(int n) { g_lengthDecimals = n > MAX_LENGTH_DECIMALS ? MAX_LENGTH_DECIMALS : n; }
int GetAngleDecimals() { return g_angleDecimals; }
void SetAngleDecimals(int n) { g_angleDecimals = n; }
int GetEditDecimals() { return g_editDecimals; }
void SetEditDecimals(int n) { g_editDecimals = n; }

double FromMM(double mm)
{
    return g_lengthUnit == UNIT_MM ? mm : mm / MM_PER_INCH;
}

double ToMM(double value)
{
    return ToMMWithUnit(g_lengthUnit, value);
}

double ToMMWithUnit(int unit, double value)
{
    return unit == UNIT_MM ? value : value * MM_PER_INCH;
}

double ToMMFromText(int unit, const char* text)
{
    return ToMMWithUnit(unit, text ? std::atof(text) : 0.0);
}

double ToDisplayAngle(double radians)
{
    if (IsDegreeUnit(g_angleUnit))
        return radians * vekDEGREES_PER_RADIAN;
    if (g_angleUnit == UNIT_RADIANS)
        return radians;
    return 0.0;
}

double ToDisplayAngleDMS(double radians, int& degrees, int& minutes, int& seconds, int& negative)
{
    if (g_angleUnit == UNIT_DEGREES)
        return radians * vekDEGREES_PER_RADIAN;
    if (g_angleUnit == UNIT_RADIANS)
        return radians;
    // The four outputs are written only for unit 4; for other units they keep what the caller had
    // in them.
    if (g_angleUnit != UNIT_DMS)
        return 0.0;

    double d = radians * vekDEGREES_PER_RADIAN;
    negative = d < 0.0 ? 1 : 0;
    // The sign is taken off first so that truncation works on a magnitude. The half second goes in
    // before the split so that rounding carries upwards: 12.9999 degrees becomes about 13.00004
    // and gives 13 0 0, not 12 59 60. A negative angle that rounds to 0 0 0 still reports negative
    // as 1.
    d = (d < 0.0 ? -d : d) + HALF_SECOND;
    const double wholeDegrees = WholePart(d);
    const double f = (d - wholeDegrees) * 60.0;
    const double wholeMinutes = WholePart(f);
    const double g = (f - wholeMinutes) * 60.0;
    degrees = static_cast<int>(wholeDegrees);
    minutes = static_cast<int>(wholeMinutes);
    seconds = static_cast<int>(WholePart(g));
    return 0.0;
}

double FromDisplayAngle(double value)
{
    return IsDegreeUnit(g_angleUnit) ? value / vekDEGREES_PER_RADIAN : value;
}

double FromDMS(int degrees, int minutes, int seconds, int negative)
{
    // The sign comes from the separate flag because 0 degrees cannot carry one: (0, 30, 0, 1)
    // gives -0.5 degrees. A minus on the degrees is dropped, so (-10, 30, 0, 0) gives +10.5.
    const double whole = degrees < 0 ? -static_cast<double>(degrees) : static_cast<double>(degrees);
    double value = whole + minutes / 60.0 + seconds / 3600.0;
    if (negative)
        value = -value;
    return IsDegreeUnit(g_angleUnit) ? value / vekDEGREES_PER_RADIAN : value;
}

bool AreEqualToDecimals(double a, double b, int n)
{
    // For n = 3 the tolerance is 0.001; a negative n widens it, so -1 gives 10.
    const double tolerance = PowerOfTen(-n);
    const double difference = a - b;
    return -tolerance < difference && difference < tolerance;
}

bool AreClose(double a, double b)
{
    const double difference = a - b;
    return -0.001 < difference && difference < 0.001;
}

void AppendNumber(vekString& text, double value, bool angle)
{
    text += vekString(value, angle ? g_angleDecimals : g_lengthDecimals);
}

} // namespace vekUnits
