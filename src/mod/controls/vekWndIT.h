#pragma once
// A walk over a window collection, from the first pair to the last.

#include "vekTypedIT.h"
#include "vekWndCO.h"

class vekWndIT : public vekTypedIT<vekWndCO>
{
public:
    explicit vekWndIT(const vekWndCO& collection);
    ~vekWndIT() override;

    // The current pair; an empty pair before the first Next or after the last.
    vekWndItem GetCurrent() const;
};
