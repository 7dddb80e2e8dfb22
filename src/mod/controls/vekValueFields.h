#pragma once
// Lengths, angles, coordinates and directions as display texts in the user's units
// (vekUnits), and value fields: controls whose text is read back as such a value. Values are
// kept in millimetres and radians. Reading a field never changes the program's unit settings.

#include "vekString.h"

class vekCoordinate;
class vekVector;

namespace platform {
class Window;
}

// The degree sign, in UTF-8.
extern const char* const vekDEGREE_SIGN;

// Angle unit 4: sign, degrees, the degree sign, minutes "'" seconds and a double quote
// (seconds rounded to the nearest whole one); other units: "%*.*lf" with the angle decimals.
// Right-aligned in `width` characters.
vekString FormatAngle(double radians, int width);
// Three lines by the coordinate display: cartesian X/Y/Z, cylindrical R/A/Z, spherical R/Az/El.
vekString FormatCoordinate(const vekCoordinate& coordinate);
// Spherical display: azimuth and elevation; otherwise the angles to the three axes.
vekString FormatDirection(const vekVector& direction);

// The text as a number rounded to that many decimals (0 when it is none).
void ParseRounded(double& out, const vekString& text, int decimals);
// Length fields (length decimals, the user's length unit); Get answers false for an empty text.
bool GetLengthField(const platform::Window* window, double& mm);
void SetLengthField(platform::Window* window, double value, bool convert);
// Reads the field (unreadable: 0), clamps to [min, max] in millimetres, stores it in mm and
// writes it back.
void SetClampedLengthField(platform::Window* window, double& mm, double min, double max);
double ParseLengthText(const vekString& text);
// As the length pair, with the edit decimals.
bool GetEditLengthField(const platform::Window* window, double& mm);
void SetEditLengthField(platform::Window* window, double value, bool convert);
// Plain numbers with the edit decimals, no unit.
bool GetValueField(const platform::Window* window, double& value);
void SetValueField(platform::Window* window, double value);
// Integers: Get answers false for an empty text; the clamped setters read 0 for an empty or
// unreadable text.
bool GetIntField(const platform::Window* window, int& value);
void SetIntField(platform::Window* window, int value);
void SetClampedIntField(platform::Window* window, int& value, int min, int max);
void SetMinIntField(platform::Window* window, int& value, int min);
// Reads an angle field and writes it back in the current angle unit. A plain number is read
// in the current unit (degrees for degrees-minutes-seconds); any other text as degrees,
// minutes and seconds. A blank field reads 0. The program's angle unit is never changed.
void GetAngleField(platform::Window* window, double& radians);
void SetAngleField(platform::Window* window, double radians);

// The string-table ids the program registered; FindStringResourceId answers the first id from
// first to last whose text equals the text ignoring case, 0 when none or the text is empty.
void RegisterStringResource(int id, const vekString& text);
// The registered text of the id; empty when there is none.
vekString LoadStringResource(int id);
int FindStringResourceId(int first, int last, const vekString& text);
