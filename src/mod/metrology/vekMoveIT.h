#pragma once
// Walks a vekMoveCO.

#include "vekTypedIT.h"
#include "vekString.h"

class vekMove;
class vekMoveCO;

class vekMoveIT : public vekTypedIT<vekMoveCO>
{
public:
    vekMoveIT(vekMoveCO& collection, int mode = PLAIN);
    ~vekMoveIT() override;
    // The move at the forward index (the one Next advances); null outside the list.
    vekMove* GetMove() const;
    // The move at the current position (the backward index in a reverse walk); null outside
    // the list.
    vekMove* Get() const;
    vekMove* Access() const { return Get(); }
    vekMove* GetCurrent() const { return Get(); }
    // "<position> : <kind text>".
    vekString Describe() const;
};
