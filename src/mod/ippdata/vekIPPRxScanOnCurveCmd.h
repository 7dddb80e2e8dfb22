#pragma once
// The arguments of ScanOnCurve and of ScanOnCurveDensity.

#include "vekIPPRxCmd.h"

class vekSurfaceProfileCO;

class vekIPPRxScanOnCurveCmd : public vekIPPRxCmd
{
public:
    vekIPPRxScanOnCurveCmd();
    ~vekIPPRxScanOnCurveCmd() override;

    // "Closed(1 or 0),Format(X(),Y(),Z(),IJK(),tag[,pi,pj,pk,si,sj,sk]),Data(...)": one record
    // per section in order, "x,y,z, i,j,k, tag" (the move's position as a point, its vector,
    // tag -1 for an automatic intermediate move and 1 for any other), records joined by ",".
    // With alignment each record goes on with ", pi,pj,pk, si,sj,sk": the probe vector of
    // the section's head orientation reversed, then its secondary vector.
    vekString BuildArguments(bool closed, const vekSurfaceProfileCO& profile, bool withAlignment) const;
    // "Dis(distance),Angle(angle),AtNominals(1 or 0)": the distance as a length and the
    // angle in degrees, both unchanged.
    vekString BuildDensityArguments(double distance, double angle, bool atNominals) const;
};
