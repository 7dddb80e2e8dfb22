#pragma once
// A walk over a handler registry; the current item is the handler.

#include "vekTypedIT.h"

class vekIPPRxHandler;
class vekIPPRxHandlerCO;

class vekIPPRxHandlerIT : public vekTypedIT<vekIPPRxHandlerCO>
{
public:
    explicit vekIPPRxHandlerIT(vekIPPRxHandlerCO* handlers);

    // The handler at the current position; null outside the registry.
    vekIPPRxHandler* Get() const;
    // The handler at the index; null outside the registry.
    vekIPPRxHandler* Get(int index) const;
};
