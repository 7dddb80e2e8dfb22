/*
 * Gives the generic pointer list its command type and its way of deleting commands; positional
 * reads go through the list's cursor.
 */
#include "vekIPPCxCmdQueue.h"

#include "vekIPPCxBase.h"

vekIPPCxCmdQueue::vekIPPCxCmdQueue() : vekDListVoidPtr(&vekIPPCxCmdQueue::DeleteCommand, 0) {}

vekIPPCxCmdQueue::~vekIPPCxCmdQueue()
{
    Reset();
}

void vekIPPCxCmdQueue::DeleteCommand(int32_t, void* item)
{
    // The list stores void pointers, so the type must be restored for the command's destructor to
    // run.
    delete static_cast<vekIPPCxBase*>(item);
}

void vekIPPCxCmdQueue::Add(vekIPPCxBase* command)
{
    if (command != nullptr)
        Append(command);
}

vekIPPCxBase* vekIPPCxCmdQueue::GetAt(int index)
{
    return Seek(index) ? GetCurrentCommand() : nullptr;
}

const vekIPPCxBase* vekIPPCxCmdQueue::GetAtConst(int index) const
{
    // Only the cursor moves; the commands and their order stay as they are.
    return const_cast<vekIPPCxCmdQueue*>(this)->GetAt(index);
}

void vekIPPCxCmdQueue::RemoveFirst()
{
    if (First())
        RemoveCurrent();
}
