/*
 * Drives a point filter: Filter passes points to the derived Process, whose decisions return
 * through Accept and Reject to the handler. OnStart is sent at most once in the filter's life,
 * OnFinish at each Finish, and without a handler the decisions are dropped.
 */
#include "vekPointFilter.h"

#include "vekPointFilterHandler.h"

vekPointFilter::~vekPointFilter() = default;

void vekPointFilter::Filter(const vekCoordinate& point, void* userValue)
{
    if (m_notStarted)
    {
        m_notStarted = false;
        if (m_handler != nullptr)
            m_handler->OnStart();
    }
    Process(point, userValue);
}

void vekPointFilter::Finish()
{
    // Flush comes first so that the handler has the last decisions before OnFinish.
    Flush();
    if (m_handler != nullptr)
        m_handler->OnFinish();
}

void vekPointFilter::Accept(void* userValue)
{
    if (m_handler != nullptr)
        m_handler->OnAccept(userValue);
}

void vekPointFilter::Reject(void* userValue)
{
    if (m_handler != nullptr)
        m_handler->OnReject(userValue);
}
