/*
 * Forwards to a platform auto-reset event held by pointer.
 */
#include "vekThreadEvent.h"

#include "plAutoEvent.h"

vekThreadEvent::vekThreadEvent()
    : m_event(std::make_unique<platform::AutoEvent>())
{
}

vekThreadEvent::~vekThreadEvent() = default;

void vekThreadEvent::Set()
{
    m_event->Set();
}

void vekThreadEvent::Reset()
{
    m_event->Reset();
}

bool vekThreadEvent::Wait(int32_t milliseconds)
{
    // Inverted: the platform wait answers true for a signal, this method true for a timeout.
    return !m_event->Wait(milliseconds);
}
