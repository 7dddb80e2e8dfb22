/*
 * Buffers notifications between threads as an array with a read index, both guarded by one
 * critical section. Reading moves the index and leaves the entries in place until the last one is
 * read.
 */
#include "vekCommsReceiveList.h"

#include "vekCallbackInfo.h"
#include "vekListenerCO.h"

namespace {

class SectionLock
{
public:
    explicit SectionLock(vekThreadCriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~SectionLock() { m_section.Leave(); }
    SectionLock(const SectionLock&) = delete;
    SectionLock& operator=(const SectionLock&) = delete;

private:
    vekThreadCriticalSection& m_section;
};

} // namespace

vekCommsReceiveList::vekCommsReceiveList(vekListenerCO& listeners)
{
    listeners.Add(this);
}

vekCommsReceiveList::~vekCommsReceiveList() = default;

void vekCommsReceiveList::OnNotify(vekCallbackInfo& info)
{
    SectionLock lock(m_lock);
    m_notifications.Add(info);
}

bool vekCommsReceiveList::HasNext()
{
    SectionLock lock(m_lock);
    return m_readIndex < m_notifications.GetCount();
}

bool vekCommsReceiveList::GetNext(vekCallbackInfo& info)
{
    SectionLock lock(m_lock);
    if (m_readIndex >= m_notifications.GetCount())
        return false;
    info.Copy(m_notifications.GetAt(m_readIndex));
    // With three stored, the third read moves the index to 3, which empties the store and restarts
    // at 0; resetting only one of the two would lose or repeat notifications.
    if (++m_readIndex >= m_notifications.GetCount())
    {
        m_notifications.Reset();
        m_readIndex = 0;
    }
    return true;
}
