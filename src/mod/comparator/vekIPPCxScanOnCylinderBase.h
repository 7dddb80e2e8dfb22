#pragma once
// Base of the circle and helix scans: the scan definition read from the arguments, and the
// nominal points on the circle or helix at the client's angular step, with their surface
// vectors. The server itself is asked for a far denser scan (a step of 0.0001 degrees in
// place of the client's), so that every nominal finds measured points near it: the client's
// step decides where the comparison looks, not how densely the server measures.
//
// A step that is not positive, or so small that the nominal count would pass
// MAX_NOMINAL_POINTS, is refused as 2001 "StepW is Invalid": no unbounded point count.

#include "vekCylinderScanInfo.h"
#include "vekIPPCxDataCmdBase.h"

class vekIPPCxScanOnCylinderBase : public vekIPPCxDataCmdBase
{
public:
    static constexpr int MAX_NOMINAL_POINTS = 1000000;

    // Does not parse; the concrete constructors do.
    vekIPPCxScanOnCylinderBase(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                               vekInputHDLRBase* inputHandler);
    ~vekIPPCxScanOnCylinderBase() override;

    const vekCylinderScanInfo& GetScanInfo() const { return m_scanInfo; }
    // Fills the scan definition from 13 values (index 0 is value 1): centre 1-3 with the
    // axis 7-9 (not normalised), start 4-6, Delta, Sfa and StepW 10-12 in degrees, pitch 13.
    void SetScanInfo(const double* values);
    // Appends floor(|Delta| / StepW) + 1 nominal points along the scan; a refused step is
    // reported and appends none. True when the points were made.
    bool GenerateNominals();

protected:
    // Reads count numbers (12 or 13), fills the scan definition and makes the nominals.
    void ParseScan(int count);
    // "<name>(centre, start, axis, Delta, Sfa, 0.0001[, pitch])" queued for the server.
    bool SendScanCommand(const char* name, bool withPitch);

private:
    vekCylinderScanInfo m_scanInfo;
};
