/*
 * Reads a circle or helix scan into one definition, makes the nominal points from it, and writes
 * it out again as a server line. The concrete class calls ParseScan with its value count and later
 * SendScanCommand with its name. Both directions go through m_scanInfo and use the same order of
 * values, so a change to the indexes in SetScanInfo needs the same change in SendScanCommand.
 */
#include "vekIPPCxScanOnCylinderBase.h"

#include "vekCone.h"
#include "vekDoubleArray.h"
#include "vekMeasurement.h"
#include "vekIPPNumber.h"
#include "vekOutputHDLRBase.h"
#include "vekPointCalculator.h"

#include <cmath>

vekIPPCxScanOnCylinderBase::vekIPPCxScanOnCylinderBase(int tag, const char* arguments,
                                                       vekOutputHDLRBase* outputHandler,
                                                       vekInputHDLRBase* inputHandler)
    : vekIPPCxDataCmdBase(tag, arguments, outputHandler, inputHandler)
{
}

vekIPPCxScanOnCylinderBase::~vekIPPCxScanOnCylinderBase() = default;

void vekIPPCxScanOnCylinderBase::SetScanInfo(const double* values)
{
    m_scanInfo.SetCentreAxis(vekVPoint(vekCoordinate(values[0], values[1], values[2]),
                                       vekVector(values[6], values[7], values[8])));
    m_scanInfo.SetStartPoint(vekCoordinate(values[3], values[4], values[5]));
    m_scanInfo.SetDelta(vekAngle(0, values[9]));
    m_scanInfo.SetSfa(vekAngle(0, values[10]));
    m_scanInfo.SetStepW(vekAngle(0, values[11]));
    m_scanInfo.SetHelicalPitch(values[12]);
    m_scanInfo.SetDo5AxisScan(false);
    m_scanInfo.SetSfaThreshold(vekAngle(0, 45.0));
}

bool vekIPPCxScanOnCylinderBase::GenerateNominals()
{
    const double step = m_scanInfo.GetStepW().GetDegrees();
    // A step of 0 makes this infinite or not a number; the test below catches both, and has to
    // come before the cast to int, which is undefined for such values.
    const double ratio = std::fabs(m_scanInfo.GetDelta().GetDegrees()) / step;
    if (!(step > 0.0) || !std::isfinite(ratio) || ratio >= MAX_NOMINAL_POINTS)
    {
        ReportError(ERROR_ARGUMENTS, "StepW is Invalid");
        return false;
    }
    // The start point counts too: Delta -90 with StepW 20 gives a ratio of 4.5, so 4 steps and 5
    // points. The limit above keeps the count at 1000000 or less.
    const int count = static_cast<int>(std::floor(ratio)) + 1;
    if (HasMeasurement())
        vekPointCalculator().CalcConePoints(m_scanInfo.GetCone(), m_scanInfo.GetTurns(), count,
                                            GetMeasurement()->GetNominals());
    return true;
}

void vekIPPCxScanOnCylinderBase::ParseScan(int count)
{
    vekDoubleArray values;
    if (!ParseValues(values, count))
    {
        ReportUnmatchedArguments();
        return;
    }
    // Zeroed because SetScanInfo always reads 13 values: with a count of 12 the last one, the
    // helical pitch, stays 0.
    double scan[13] = {};
    for (int i = 0; i < count; ++i)
        scan[i] = *values.GetAt(i);
    SetScanInfo(scan);
    GenerateNominals();
}

bool vekIPPCxScanOnCylinderBase::SendScanCommand(const char* name, bool withPitch)
{
    const vekVPoint& axis = m_scanInfo.GetCentreAxis();
    const vekCoordinate& start = m_scanInfo.GetStartPoint();
    const double values[] = {axis.GetPoint().GetX(),   axis.GetPoint().GetY(),   axis.GetPoint().GetZ(),
                             start.GetX(),             start.GetY(),             start.GetZ(),
                             axis.GetVector().GetI(),  axis.GetVector().GetJ(),  axis.GetVector().GetK(),
                             m_scanInfo.GetDelta().GetDegrees(), m_scanInfo.GetSfa().GetDegrees()};
    vekString line(name);
    line += "(";
    for (double value : values)
    {
        vekIPPNumber::Append(line, value, 8);
        line += ", ";
    }
    // Stands in the place of value 12, the client's StepW; the pitch, when wanted, follows as
    // value 13.
    line += "0.0001";
    if (withPitch)
    {
        line += ", ";
        vekIPPNumber::Append(line, m_scanInfo.GetHelicalPitch(), 8);
    }
    line += ")";
    if (GetOutputHandler() != nullptr)
        GetOutputHandler()->WriteResponse(GetTagText(), line);
    return true;
}
