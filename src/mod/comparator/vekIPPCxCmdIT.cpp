/*
 * Ties the base iterator's steps to the cursor of the queue it walks, so a step succeeds only when
 * the base moved and the queue could seek there.
 */
#include "vekIPPCxCmdIT.h"

#include "vekIPPCxBase.h"
#include "vekIPPCxCmdQueue.h"

vekIPPCxCmdIT::vekIPPCxCmdIT(vekIPPCxCmdQueue* queue) : vekIterator(queue), m_queue(queue)
{
    Reset();
}

vekIPPCxCmdIT::vekIPPCxCmdIT(const vekIPPCxCmdQueue* queue) : vekIterator(queue), m_queue(queue)
{
    Reset();
}

vekIPPCxCmdIT::~vekIPPCxCmdIT() = default;

bool vekIPPCxCmdIT::Next()
{
    return vekIterator::Next() && SeekQueue();
}

bool vekIPPCxCmdIT::Prev()
{
    return vekIterator::Prev() && SeekQueue();
}

bool vekIPPCxCmdIT::SeekQueue()
{
    // The cursor is no part of the queue's value, so a read-only walk may move it too.
    return m_queue != nullptr && const_cast<vekIPPCxCmdQueue*>(m_queue)->Seek(GetPosition());
}

const vekIPPCxBase* vekIPPCxCmdIT::GetCommandConst() const
{
    return GetCommand();
}

vekIPPCxBase* vekIPPCxCmdIT::GetCommand() const
{
    // Others can move the queue's cursor between steps; null is then answered instead of the
    // command at a foreign position.
    if (m_queue == nullptr || !IsValid() || m_queue->GetCursorIndex() != GetPosition())
        return nullptr;
    return m_queue->GetCurrentCommand();
}
