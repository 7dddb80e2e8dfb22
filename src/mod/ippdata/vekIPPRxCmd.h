#pragma once
// Base of the builders of I++ command arguments: each builder turns geometric values into
// the exact text between the parentheses of one command. A builder is made on the stack,
// asked for its text and dropped; it knows nothing of tags or sending.
//
// Numbers are written as "%.*lf" in the "C" locale whatever the user's language (see
// vekIPPNumber), with the decimals that vekUnits holds when the text is built:
//   point coordinates      converted to millimetres (vekUnits::ToMM), length decimals
//   other lengths          unchanged, length decimals
//   direction components   unchanged, edit decimals
//   angles                 degrees, angle decimals
// While a builder lives, the calling thread's numbers are neutral as well (the guard).
//
// A value that is not finite (NaN, infinity) makes the whole argument text empty: no
// command carries "nan" or "inf" to a machine, and a server refuses the empty arguments.

#include "vekNLSNeutralNumbers.h"

class vekCoordinate;
class vekString;
class vekVector;

class vekIPPRxCmd
{
public:
    vekIPPRxCmd();
    vekIPPRxCmd(const vekIPPRxCmd&) = delete;
    vekIPPRxCmd& operator=(const vekIPPRxCmd&) = delete;
    virtual ~vekIPPRxCmd();

    // The pieces every builder writes with, each appended to text; each answers false when
    // a value was not finite (and so not written).
    // A point coordinate: to millimetres, length decimals.
    static bool AppendCoordinate(vekString& text, double value);
    // X, Y and Z of a point joined by the separator.
    static bool AppendPoint(vekString& text, const vekCoordinate& point, const char* separator);
    // "X(x), Y(y), Z(z)" of a point.
    static bool AppendNamedPoint(vekString& text, const vekCoordinate& point);
    // A length written unchanged, length decimals.
    static bool AppendLength(vekString& text, double value);
    // A direction component, edit decimals.
    static bool AppendComponent(vekString& text, double value);
    // I, J and K of a vector joined by the separator.
    static bool AppendVector(vekString& text, const vekVector& vector, const char* separator);
    // A direction derived from the head (tool, probe or secondary vector) joined by the
    // separator: rounding residue below 1e-9 and signed zeros are cleared first, so that a
    // head at A 0 B 0 writes 0.000000 and never -0.000000.
    static bool AppendHeadVector(vekString& text, const vekVector& vector, const char* separator);
    // The nine values that begin the circle, helix and line scans: two points and a
    // direction, joined by ",".
    static bool AppendPointsAndNormal(vekString& text, const vekCoordinate& first, const vekCoordinate& second,
                                      const vekVector& normal);
    // An angle in degrees, angle decimals.
    static bool AppendAngle(vekString& text, double degrees);

private:
    vekNLSNeutralNumbers m_neutralNumbers;
};
