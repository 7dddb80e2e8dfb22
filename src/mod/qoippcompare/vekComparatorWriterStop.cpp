/*
 * Counts the admitted writers under one lock: StopAndWait closes admission, calls the stop and
 * sleeps until the last writer's destructor brings the count to zero; Open then admits again with
 * a fresh stop.
 */
#include "vekComparatorWriterStop.h"

vekComparatorWriterStop::Writer::Writer(vekComparatorWriterStop& stop) : m_owner(stop)
{
    const std::lock_guard<std::mutex> guard(m_owner.m_lock);
    if (m_owner.m_closed)
        return;
    m_admitted = true;
    ++m_owner.m_writers;
    m_scope = std::make_unique<vekXMLStop::Scope>(*m_owner.m_stop);
}

vekComparatorWriterStop::Writer::~Writer()
{
    if (!m_admitted)
        return;
    // The scope refers to the stop, so it goes before the count lets StopAndWait return and Open
    // replace the stop.
    m_scope.reset();
    const std::lock_guard<std::mutex> guard(m_owner.m_lock);
    if (--m_owner.m_writers == 0)
        m_owner.m_left.notify_all();
}

void vekComparatorWriterStop::Open()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (!m_closed)
        return;
    m_closed = false;
    m_stop = std::make_unique<vekXMLStop>();
}

void vekComparatorWriterStop::StopAndWait()
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_closed = true;
    m_stop->Stop();
    m_left.wait(guard, [this] { return m_writers == 0; });
}
