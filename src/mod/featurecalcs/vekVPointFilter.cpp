/*
 * Drives a vpoint filter: Filter hands points to the derived Process, which sends its results
 * through Emit to the handler. OnStart is sent at most once in the filter's life, even over
 * several passes, and OnFinish at each Finish.
 */
#include "vekVPointFilter.h"

#include "vekVPointFilterHandler.h"

vekVPointFilter::~vekVPointFilter() = default;

void vekVPointFilter::Filter(const vekVPoint& point, const vekVPoint& /*unused*/)
{
    if (m_notStarted)
    {
        m_notStarted = false;
        if (m_handler != nullptr)
            m_handler->OnStart();
    }
    Process(point);
}

void vekVPointFilter::Finish()
{
    // Flush may still emit points, so it must run before OnFinish.
    Flush();
    if (m_handler != nullptr)
        m_handler->OnFinish();
}

void vekVPointFilter::Emit(const vekVPoint& point)
{
    if (m_handler != nullptr)
        m_handler->OnPoint(point);
}
