#pragma once
// Steps through a command queue forwards (Next) or backwards (Prev); each step moves the
// queue's cursor to the iterator's position, one node per step, and the command there is
// the current one.

#include "vekIterator.h"

class vekIPPCxBase;
class vekIPPCxCmdQueue;

class vekIPPCxCmdIT : public vekIterator
{
public:
    explicit vekIPPCxCmdIT(vekIPPCxCmdQueue* queue);
    explicit vekIPPCxCmdIT(const vekIPPCxCmdQueue* queue);
    ~vekIPPCxCmdIT() override;

    // A step as the base iterator takes it; on a valid position the queue's cursor is moved
    // there. False at the end (or without a queue).
    bool Next() override;
    bool Prev() override;

    // The command at the iterator's position after a successful step; null otherwise.
    const vekIPPCxBase* GetCommandConst() const;
    vekIPPCxBase* GetCommand() const;
    vekIPPCxBase* GetCurrent() const { return GetCommand(); }

private:
    const vekIPPCxCmdQueue* m_queue;

    bool SeekQueue();
};
