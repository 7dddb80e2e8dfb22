#pragma once
// Process-wide unit and display settings, and conversions between the internal units
// (millimetres, radians) and the units shown to the user.
// Length units: 1 millimetres, 2 inches. Angle units: 3 degrees, 4 degrees-minutes-seconds,
// 5 radians. Settings are written from the user-interface thread; other threads only read.

class vekString;

namespace vekUnits {

// Codes 1 and 2 set the length unit, 3, 4 and 5 the angle unit; other codes are ignored.
void SetUnit(int code);
int GetLengthUnit();
// Stored without a check; every value other than 1 converts as inches.
void SetLengthUnit(int unit);
int GetAngleUnit();

// 0 Cartesian, 1 cylindrical, 2 spherical.
int GetDisplayMode();
void SetDisplayMode(int mode);
int GetLengthDecimals();
// Stores n, but at most 7.
void SetLengthDecimals(int n);
int GetAngleDecimals();
void SetAngleDecimals(int n);
int GetEditDecimals();
void SetEditDecimals(int n);

// Millimetres to the current length unit.
double FromMM(double mm);
// A value in the current length unit to millimetres.
double ToMM(double value);
// A value in the given length unit (1 millimetres, anything else inches) to millimetres.
double ToMMWithUnit(int unit, double value);
// ToMMWithUnit of the text's value as C atof reads it (a null text reads as 0).
double ToMMFromText(int unit, const char* text);

// Radians to the current angle unit: degrees for 3 and 4, radians for 5, 0 otherwise.
double ToDisplayAngle(double radians);
// Angle unit 3: the degrees; 5: the radians; 4: fills the four outputs (rounded to the
// nearest second, negative 1 for a negative angle) and answers 0; any other unit: 0.
double ToDisplayAngleDMS(double radians, int& degrees, int& minutes, int& seconds, int& negative);
// A value in the current angle unit to radians (degrees for units 3 and 4, else unchanged).
double FromDisplayAngle(double value);
// |degrees| + minutes / 60 + seconds / 3600, negated when negative is non-zero; in radians
// for angle units 3 and 4, in degrees for the others.
double FromDMS(int degrees, int minutes, int seconds, int negative);

// -10^-n < a - b < 10^-n.
bool AreEqualToDecimals(double a, double b, int n);
// -0.001 < a - b < 0.001.
bool AreClose(double a, double b);
// Appends the value with the length decimals, or the angle decimals when angle is set.
void AppendNumber(vekString& text, double value, bool angle);

} // namespace vekUnits
