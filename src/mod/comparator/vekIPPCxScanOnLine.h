#pragma once
// "ScanOnLine": start point, end point, surface normal and point pitch (10 numbers). The
// nominal points lie on the line at the client's pitch, each with the line's surface
// normal; the server is asked for the same line at the dense pitch 0.1, so that every
// nominal finds measured points near it.
//
// A pitch that is not positive, or so small that the nominal count would pass
// MAX_NOMINAL_POINTS, is refused as 2001 "StepW is Invalid".

#include "vekIPPCxDataCmdBase.h"
#include "vekLine.h"

class vekIPPCxScanOnLine : public vekIPPCxDataCmdBase
{
public:
    static constexpr int MAX_NOMINAL_POINTS = 1000000;

    vekIPPCxScanOnLine(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                       vekInputHDLRBase* inputHandler);
    ~vekIPPCxScanOnLine() override;

    void ParseArguments() override;
    // Queues "ScanOnLine(start, end, normal, 0.1)" (4 decimals) for the tag; true.
    bool SendServerCommand() override;

    const vekLine& GetLine() const { return m_line; }
    // The line from the 10 values (index 0 is value 1): start 1-3, end 4-6, normal 7-9.
    void SetLine(const double* values);
    // A line of no length is 2001 "Start and End point produce a Line of 0 length"; a line
    // without surface normal 2001 "Surface Normal is invalid".
    void ValidateLine();
    // Appends the nominal points at the pitch, or reports the refused pitch.
    void SetStepW(double pitch);

private:
    vekLine m_line;
};
