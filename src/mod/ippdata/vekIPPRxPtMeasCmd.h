#pragma once
// The arguments of PtMeas: where to touch and from which direction.

#include "vekIPPRxCmd.h"

class vekMove;

class vekIPPRxPtMeasCmd : public vekIPPRxCmd
{
public:
    vekIPPRxPtMeasCmd();
    ~vekIPPRxPtMeasCmd() override;

    // "X(x), Y(y), Z(z)" (points) when the move has a position (GetMoveMachine), then
    // "IJK(i,j,k)" (edit decimals) when it has a direction (GetHasOrientation), joined by
    // ", ". A move without a position writes none: a server takes the missing axes from
    // where the machine stands, while a position the move never held (the origin of a
    // default move) would send the probe somewhere nobody asked for.
    vekString BuildArguments(const vekMove& move) const;
};
