#pragma once
// The event sink class of the I++ client layer: the hooks of vekServerEvents, all empty.
// Owners of a server interface derive from it and hand their sink to the interface.

#include "vekServerEvents.h"

class zolServerEvents : public vekServerEvents
{
public:
    zolServerEvents();
    ~zolServerEvents() override;
};
