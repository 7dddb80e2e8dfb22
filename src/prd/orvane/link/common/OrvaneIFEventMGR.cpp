/*
 * Fans one record out to the registered handlers; the count is read again on each pass, so a
 * handler added during Notify is still reached.
 */
#include "OrvaneIFEventMGR.h"

#include "vekCallbackInfo.h"
#include "vekEventHDLR.h"

OrvaneIFEventMGR::OrvaneIFEventMGR() = default;

OrvaneIFEventMGR::~OrvaneIFEventMGR() = default;

void OrvaneIFEventMGR::Notify(vekCallbackInfo& info)
{
    for (int i = 0; i < m_handlers.GetCount(); ++i)
    {
        if (vekEventHDLR* handler = m_handlers.GetAt(i))
            handler->HandleEvent(info);
    }
}

void OrvaneIFEventMGR::AddHandler(vekEventHDLR* handler)
{
    if (handler != nullptr)
        m_handlers.Add(handler);
}
