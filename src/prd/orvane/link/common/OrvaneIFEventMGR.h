#pragma once
// The event manager of a machine interface: tells every registered handler of a record, in
// registration order. The handlers belong to their owners; the manager never deletes them.

#include "vekEventHDLRCO.h"

class vekCallbackInfo;
class vekEventHDLR;

class OrvaneIFEventMGR
{
public:
    OrvaneIFEventMGR();
    OrvaneIFEventMGR(const OrvaneIFEventMGR&) = delete;
    OrvaneIFEventMGR& operator=(const OrvaneIFEventMGR&) = delete;
    virtual ~OrvaneIFEventMGR();

    // HandleEvent (info) of every handler in registration order.
    virtual void Notify(vekCallbackInfo& info);
    // Appends the handler (not owned); a null handler is ignored.
    void AddHandler(vekEventHDLR* handler);
    int GetHandlerCount() const { return m_handlers.GetCount(); }

private:
    vekEventHDLRCO m_handlers;
};
