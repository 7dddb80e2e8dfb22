#include "vekXMLStop.h"

#include <libxslt/xsltInternals.h>

namespace
{

thread_local vekXMLStop* t_stop = nullptr;

// Ends the transform at its next step. libxslt looks at the state between the steps of a
// transform and gives no result once it is stopped.
void StopTransform(_xsltTransformContext* context)
{
    __atomic_store_n(&context->state, XSLT_STATE_STOPPED, __ATOMIC_RELAXED);
}

} // namespace

void vekXMLStop::Stop()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_stopped.store(true);
    if (m_transform != nullptr)
        StopTransform(m_transform);
}

bool vekXMLStop::IsStopped() const
{
    return m_stopped.load(std::memory_order_relaxed);
}

vekXMLStop::Scope::Scope(vekXMLStop& stop) : m_before(t_stop)
{
    t_stop = &stop;
}

vekXMLStop::Scope::~Scope()
{
    t_stop = m_before;
}

vekXMLStop* vekXMLStop::OfThisThread()
{
    return t_stop;
}

bool vekXMLStop::IsThisThreadStopped()
{
    return t_stop != nullptr && t_stop->IsStopped();
}

bool vekXMLStop::BeginTransform(_xsltTransformContext* context)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_stopped.load())
        return false;
    m_transform = context;
    return true;
}

void vekXMLStop::EndTransform()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_transform = nullptr;
}
