/*
 * Holds the number-writing pieces that the command builders are put together from. Single values
 * are converted and given their decimals here, points and vectors are built from those, and the
 * nine leading scan values from points and vectors. Each piece appends to the caller's text and
 * passes a success flag upwards. The text may be left incomplete after a failure, so a builder has
 * to look at the flag before it hands the text out.
 */
#include "vekIPPRxCmd.h"

#include "vekCoordinate.h"
#include "vekIPPNumber.h"
#include "vekString.h"
#include "vekUnits.h"
#include "vekVector.h"

vekIPPRxCmd::vekIPPRxCmd() : m_neutralNumbers(vekNLSNEUTRAL)
{
}

vekIPPRxCmd::~vekIPPRxCmd() = default;

bool vekIPPRxCmd::AppendCoordinate(vekString& text, double value)
{
    return vekIPPNumber::Append(text, vekUnits::ToMM(value), vekUnits::GetLengthDecimals());
}

bool vekIPPRxCmd::AppendPoint(vekString& text, const vekCoordinate& point, const char* separator)
{
    bool written = AppendCoordinate(text, point.GetX());
    text += separator;
    // The call stands before the flag in the condition, so it runs even after an earlier failure.
    // With the operands swapped, a bad X would keep Y from being written.
    written = AppendCoordinate(text, point.GetY()) && written;
    text += separator;
    return AppendCoordinate(text, point.GetZ()) && written;
}

bool vekIPPRxCmd::AppendNamedPoint(vekString& text, const vekCoordinate& point)
{
    text += "X(";
    bool written = AppendCoordinate(text, point.GetX());
    text += "), Y(";
    written = AppendCoordinate(text, point.GetY()) && written;
    text += "), Z(";
    written = AppendCoordinate(text, point.GetZ()) && written;
    text += ")";
    return written;
}

bool vekIPPRxCmd::AppendLength(vekString& text, double value)
{
    // No unit conversion here, unlike AppendCoordinate: the value must already be in the unit the
    // command expects.
    return vekIPPNumber::Append(text, value, vekUnits::GetLengthDecimals());
}

bool vekIPPRxCmd::AppendComponent(vekString& text, double value)
{
    return vekIPPNumber::Append(text, value, vekUnits::GetEditDecimals());
}

bool vekIPPRxCmd::AppendVector(vekString& text, const vekVector& vector, const char* separator)
{
    bool written = AppendComponent(text, vector.GetI());
    text += separator;
    written = AppendComponent(text, vector.GetJ()) && written;
    text += separator;
    return AppendComponent(text, vector.GetK()) && written;
}

bool vekIPPRxCmd::AppendHeadVector(vekString& text, const vekVector& vector, const char* separator)
{
    vekVector tidy(vector);
    // Clearing comes before the signed zeros are handled, so a zero left by it is covered too. All
    // of this happens on a copy, and the caller's vector keeps its values.
    tidy.ClearTinyComponents();
    // Adding +0.0 turns -0.0 into +0.0 and leaves every other value as it is.
    tidy.SetAll(tidy.GetI() + 0.0, tidy.GetJ() + 0.0, tidy.GetK() + 0.0, tidy.GetW());
    return AppendVector(text, tidy, separator);
}

bool vekIPPRxCmd::AppendPointsAndNormal(vekString& text, const vekCoordinate& first, const vekCoordinate& second,
                                        const vekVector& normal)
{
    bool written = AppendPoint(text, first, ",");
    text += ",";
    written = AppendPoint(text, second, ",") && written;
    text += ",";
    return AppendVector(text, normal, ",") && written;
}

bool vekIPPRxCmd::AppendAngle(vekString& text, double degrees)
{
    return vekIPPNumber::Append(text, degrees, vekUnits::GetAngleDecimals());
}
