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

    // The pieces every builder writes with, each appended to text.
    // A point coordinate: to millimetres, length decimals.
    static void AppendCoordinate(vekString& text, double value);
    // X, Y and Z of a point joined by the separator.
    static void AppendPoint(vekString& text, const vekCoordinate& point, const char* separator);
    // A length written unchanged, length decimals.
    static void AppendLength(vekString& text, double value);
    // A direction component, edit decimals.
    static void AppendComponent(vekString& text, double value);
    // I, J and K of a vector joined by the separator.
    static void AppendVector(vekString& text, const vekVector& vector, const char* separator);
    // The nine values that begin the circle, helix and line scans: two points and a
    // direction, joined by ",".
    static void AppendPointsAndNormal(vekString& text, const vekCoordinate& first, const vekCoordinate& second,
                                      const vekVector& normal);
    // An angle in degrees, angle decimals.
    static void AppendAngle(vekString& text, double degrees);

private:
    vekNLSNeutralNumbers m_neutralNumbers;
};
