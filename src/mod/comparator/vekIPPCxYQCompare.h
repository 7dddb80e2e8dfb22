#pragma once
// "YQCompare", the client's command to the comparator: which state to work in (State), what
// to do (Action), the master or calibration file (Name/MasterFile, File/CalibrateFile), a
// map and, for a master run, a coordinate transformation. The constructor parses and
// checks the arguments, reporting every problem under the tag, and fills the request record.
// When a check fails the record keeps its defaults for everything, since nothing is read.

#include "vekIPPCxBase.h"
#include "vekYQCompareInfo.h"

class vekTokenCO;

class vekIPPCxYQCompare : public vekIPPCxBase
{
public:
    vekIPPCxYQCompare(int tag, const char* arguments, vekOutputHDLRBase* outputHandler);
    ~vekIPPCxYQCompare() override;

    void ParseArguments() override;

    vekYQCompareInfo& GetCompareInfo() { return m_info; }
    const vekYQCompareInfo& GetCompareInfo() const { return m_info; }

    // The consistency checks of the arguments, each failure reported: a missing Action
    // (2004, and nothing more is checked), a missing State, Name or File for the action
    // (2004), a SetCsyTransformation other than with State(Master) and Action(Start) (2006).
    void ValidateArguments(const vekTokenCO& tokens);
    // The request's coordinate system becomes "Calibrate" at the origin (x, y, z), turned by
    // the I++ Euler angles (theta, psi, phi) in degrees.
    void SetCsyTransformation(double x, double y, double z, double theta, double psi, double phi);

private:
    vekYQCompareInfo m_info;

    void ReadTokens(const vekTokenCO& tokens);
};
