#pragma once
// The arguments of YQScanOnSurface.

#include "vekIPPRxCmd.h"

class vekCoordinateSystem;
class vekSurfaceProfileCO;

class vekIPPRxScanOnSurfaceCmd : public vekIPPRxCmd
{
public:
    vekIPPRxScanOnSurfaceCmd();
    ~vekIPPRxScanOnSurfaceCmd() override;

    // "spacing, pointPitch, count, Format(Psx,Psy,Psz,Psi,Psj,Psk,width,height,PV1i,PV1j,
    // PV1k,PV2i,PV2j,PV2k), Data( ...)".
    // The order of the two leading numbers is the reverse of the arguments': the spacing
    // comes first, then the point pitch, then the count; a pitch 2.5 with a spacing 25 and
    // count 1 begins "25.0000, 2.5000, 1". Both are lengths written unchanged.
    // One record per section in order, the first after a blank and every other after ", ":
    // "x,y,z, i,j,k, width,height, pv1i,pv1j,pv1k, pv2i,pv2j,pv2k" with the move's position,
    // its vector, the section's width and height (converted as points), PV1 the probe vector
    // of the head orientation reversed and PV2 its secondary vector. With transformVectors
    // PV1 and PV2 are turned into the coordinate system (rotation only); nothing else is.
    vekString BuildArguments(int count, double pointPitch, double spacing, const vekSurfaceProfileCO& profile,
                             bool transformVectors, const vekCoordinateSystem& system) const;
};
