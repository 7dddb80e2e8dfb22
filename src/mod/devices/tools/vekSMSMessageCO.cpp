/*
 * Holds the queued messages in one array whose first m_count slots are in use, the front at 0.
 * Adding, taking, peeking and counting each hold m_lock for their whole run and hand messages over
 * by copy, so no caller keeps a reference into an array that Expand may replace.
 */
#include "vekSMSMessageCO.h"

namespace
{
class QueueLock
{
public:
    explicit QueueLock(vekThreadCriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~QueueLock() { m_section.Leave(); }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;

private:
    vekThreadCriticalSection& m_section;
};
} // namespace

vekSMSMessageCO::vekSMSMessageCO() = default;

vekSMSMessageCO::~vekSMSMessageCO() = default;

void vekSMSMessageCO::MakeRoom()
{
    if (IsFull())
        Expand();
}

void vekSMSMessageCO::Add(const vekSMSMessage& message)
{
    QueueLock lock(m_lock);
    MakeRoom();
    m_messages[m_count] = message;
    ++m_count;
}

void vekSMSMessageCO::AddFirst(const vekSMSMessage& message)
{
    QueueLock lock(m_lock);
    MakeRoom();
    // Shifts from the back, so that no message is overwritten before it has moved.
    for (int i = m_count; i > 0; --i)
        m_messages[i] = m_messages[i - 1];
    m_messages[0] = message;
    ++m_count;
}

vekSMSMessage vekSMSMessageCO::Take(int index)
{
    QueueLock lock(m_lock);
    if (index >= 0 && index < m_count) {
        m_taken = m_messages[index];
        for (int i = index + 1; i < m_count; ++i)
            m_messages[i - 1] = m_messages[i];
        --m_count;
        // Clears the slot freed at the end, which would otherwise keep the last message's texts.
        m_messages[m_count] = vekSMSMessage();
    }
    return m_taken;
}

vekSMSMessage vekSMSMessageCO::GetMessage(int index) const
{
    QueueLock lock(m_lock);
    if (index < 0 || index >= m_count)
        return vekSMSMessage();
    // The copy is made before the lock is released.
    return m_messages[index];
}

int vekSMSMessageCO::GetCount() const
{
    QueueLock lock(m_lock);
    return m_count;
}

void vekSMSMessageCO::Expand()
{
    const int size = GetMaxSize() + GROWTH;
    auto grown = std::make_unique<vekSMSMessage[]>(size);
    for (int i = 0; i < m_count; ++i)
        grown[i] = m_messages[i];
    m_messages = std::move(grown);
    SetMaxSize(size);
}
