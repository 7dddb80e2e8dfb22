#pragma once
// A queue of comparator command objects in insertion order, with positional access. The
// queue owns its commands: removing one deletes it, and so does destroying the queue.
// Appending, removing the head and stepping to a neighbouring position take constant time.

#include "vekDListVoidPtr.h"

class vekIPPCxBase;

class vekIPPCxCmdQueue : public vekDListVoidPtr
{
public:
    vekIPPCxCmdQueue();
    ~vekIPPCxCmdQueue() override;

    // Appends at the tail; the queue takes the command (null adds nothing).
    void Add(vekIPPCxBase* command);
    // The command at the index (0 the oldest), with the cursor moved there; null outside.
    vekIPPCxBase* GetAt(int index);
    // The same for read-only use; it too moves the cursor, which is no part of the value.
    const vekIPPCxBase* GetAtConst(int index) const;
    // The command under the cursor; null without a cursor.
    vekIPPCxBase* GetCurrentCommand() const { return static_cast<vekIPPCxBase*>(GetCurrent()); }
    // Deletes the oldest command; nothing when empty.
    void RemoveFirst();

    // The item-delete callback of lists of commands: deletes the command.
    static void DeleteCommand(int32_t userData, void* item);
};
