/*
 * Builds a line from ten numbers during construction, checks it, and spreads the nominal points
 * along it; SendServerCommand later writes the line out again. The client's normal is not stored:
 * only a side vector derived from it goes into m_line, and the normal that is checked and sent is
 * read back from there. SetLine has to succeed before SetStepW, which divides the line's length by
 * the pitch.
 */
#include "vekIPPCxScanOnLine.h"

#include "vekDoubleArray.h"
#include "vekMeasurement.h"
#include "vekIPPNumber.h"
#include "vekOutputHDLRBase.h"

#include <cmath>

namespace
{
constexpr double ZERO = 1e-9;
constexpr int VALUE_COUNT = 10;
} // namespace

vekIPPCxScanOnLine::vekIPPCxScanOnLine(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                                       vekInputHDLRBase* inputHandler)
    : vekIPPCxDataCmdBase(tag, arguments, outputHandler, inputHandler)
{
    ParseArguments();
}

vekIPPCxScanOnLine::~vekIPPCxScanOnLine() = default;

void vekIPPCxScanOnLine::ParseArguments()
{
    vekDoubleArray values;
    ParseValues(values, VALUE_COUNT);
    // Called before the validity test, so words that are no numbers are reported even when the
    // count is wrong too.
    ReportUnmatchedArguments();
    if (!IsValid())
        return;
    // SetLine reads on from this pointer up to index 8, so it may only be reached with the full
    // ten values.
    SetLine(values.GetAt(0));
    if (IsValid())
        SetStepW(*values.GetAt(VALUE_COUNT - 1));
}

void vekIPPCxScanOnLine::SetLine(const double* values)
{
    const vekCoordinate start(values[0], values[1], values[2]);
    const vekCoordinate end(values[3], values[4], values[5]);
    const vekVector normal(values[6], values[7], values[8]);
    vekVector direction(end.GetX() - start.GetX(), end.GetY() - start.GetY(), end.GetZ() - start.GetZ());
    direction.Normalise();
    vekVector side;
    // The side is perpendicular to both the normal and the line. A normal parallel to the line,
    // such as (1, 0, 0) for a line along X, gives a zero product and so no side.
    normal.CrossProduct(direction, side);
    side.Normalise();
    if (!m_line.SetFromPoints(start, end, vekVPoint(vekCoordinate(0, 0, 0), side), false, 0))
    {
        // The geometry refuses a line of no length or without a side: it is kept as given,
        // so the checks below see what the client asked for.
        m_line.SetStartPoint(start);
        m_line.SetEndPoint(end);
        m_line.SetPlaneVector(side);
    }
    ValidateLine();
}

void vekIPPCxScanOnLine::ValidateLine()
{
    if (m_line.GetLength() <= ZERO)
        ReportError(ERROR_ARGUMENTS, "Start and End point produce a Line of 0 length");
    const vekVector normal = m_line.GetSurfaceNormal();
    if (std::fabs(normal.GetI()) <= ZERO && std::fabs(normal.GetJ()) <= ZERO && std::fabs(normal.GetK()) <= ZERO)
        ReportError(ERROR_ARGUMENTS, "Surface Normal is invalid");
}

void vekIPPCxScanOnLine::SetStepW(double pitch)
{
    // Both tests are negated so that a value that is not a number is refused as well. A length of
    // 200 with pitch 0.0001 would need 2000000 steps and is refused; pitch 0.01 needs 20000 and
    // passes.
    if (!(pitch > ZERO) || !(m_line.GetLength() / pitch < MAX_NOMINAL_POINTS))
    {
        ReportError(ERROR_ARGUMENTS, "StepW is Invalid");
        return;
    }
    if (HasMeasurement())
        m_line.GeneratePoints(GetMeasurement()->GetNominals(), pitch, false);
}

bool vekIPPCxScanOnLine::SendServerCommand()
{
    const vekCoordinate& start = m_line.GetStartPoint();
    const vekCoordinate& end = m_line.GetEndPoint();
    const vekVector normal = m_line.GetSurfaceNormal();
    const double values[] = {start.GetX(),  start.GetY(),  start.GetZ(),  end.GetX(), end.GetY(),
                             end.GetZ(),    normal.GetI(), normal.GetJ(), normal.GetK(), 0.1};
    vekString line("ScanOnLine(");
    for (double value : values)
    {
        // The opening bracket is the last character only before the first value, so that one gets
        // no comma.
        if (line.GetAt(line.Length() - 1) != '(')
            line += ",";
        vekIPPNumber::Append(line, value, 4);
    }
    line += ")";
    if (GetOutputHandler() != nullptr)
        GetOutputHandler()->WriteResponse(GetTagText(), line);
    return true;
}
