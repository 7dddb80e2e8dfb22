#pragma once
// A queue of SMS messages that locks itself: one thread may add while another takes.
// Storage grows by 32 messages at a time.

#include "vekContainer.h"
#include "vekSMSMessage.h"
#include "vekThreadCriticalSection.h"

#include <memory>

class vekSMSMessageCO : public vekContainer
{
public:
    static constexpr int GROWTH = 32;

    vekSMSMessageCO();
    ~vekSMSMessageCO() override;

    // Appends a copy.
    void Add(const vekSMSMessage& message);
    // Puts a copy in front of the others, to be taken next.
    void AddFirst(const vekSMSMessage& message);
    // Removes the message at the index and answers it, copied while the queue is locked.
    // An index outside the queue removes nothing and answers the message taken last.
    vekSMSMessage Take(int index);
    // A copy of the message at the index; an empty message outside the queue.
    vekSMSMessage GetMessage(int index) const;

    // The count, read under the lock.
    int GetCount() const override;
    void Expand() override;

private:
    std::unique_ptr<vekSMSMessage[]> m_messages;
    vekSMSMessage m_taken;
    mutable vekThreadCriticalSection m_lock;

    // Makes room for one more message; the lock is held.
    void MakeRoom();
};
