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

void vekIPPRxCmd::AppendCoordinate(vekString& text, double value)
{
    vekIPPNumber::Append(text, vekUnits::ToMM(value), vekUnits::GetLengthDecimals());
}

void vekIPPRxCmd::AppendPoint(vekString& text, const vekCoordinate& point, const char* separator)
{
    AppendCoordinate(text, point.GetX());
    text += separator;
    AppendCoordinate(text, point.GetY());
    text += separator;
    AppendCoordinate(text, point.GetZ());
}

void vekIPPRxCmd::AppendLength(vekString& text, double value)
{
    vekIPPNumber::Append(text, value, vekUnits::GetLengthDecimals());
}

void vekIPPRxCmd::AppendComponent(vekString& text, double value)
{
    vekIPPNumber::Append(text, value, vekUnits::GetEditDecimals());
}

void vekIPPRxCmd::AppendVector(vekString& text, const vekVector& vector, const char* separator)
{
    AppendComponent(text, vector.GetI());
    text += separator;
    AppendComponent(text, vector.GetJ());
    text += separator;
    AppendComponent(text, vector.GetK());
}

void vekIPPRxCmd::AppendPointsAndNormal(vekString& text, const vekCoordinate& first, const vekCoordinate& second,
                                        const vekVector& normal)
{
    AppendPoint(text, first, ",");
    text += ",";
    AppendPoint(text, second, ",");
    text += ",";
    AppendVector(text, normal, ",");
}

void vekIPPRxCmd::AppendAngle(vekString& text, double degrees)
{
    vekIPPNumber::Append(text, degrees, vekUnits::GetAngleDecimals());
}
