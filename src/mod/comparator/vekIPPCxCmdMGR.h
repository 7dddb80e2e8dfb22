#pragma once
// Holds the measuring commands the server is working on, in arrival order, at most one open
// per tag (a tag may be used again once its command is complete), so each reply can be handed
// to the command of its tag. The manager owns what it
// holds: removing a command deletes it, and so does destroying the manager.

#include "vekDListVoidPtr.h"
#include "vekError.h"

class vekIPPCxBase;

class vekIPPCxCmdMGR
{
public:
    vekIPPCxCmdMGR();
    vekIPPCxCmdMGR(const vekIPPCxCmdMGR&) = delete;
    vekIPPCxCmdMGR& operator=(const vekIPPCxCmdMGR&) = delete;
    virtual ~vekIPPCxCmdMGR();

    // The held command with the tag that is not complete, else the first with the tag; null
    // when none. The list cursor does not move.
    vekIPPCxBase* Find(int tag) const;
    // Appends the command and takes it; answers it. A command whose tag an open held command
    // has (or null) is refused: null is answered, the caller keeps the command, and GetError
    // holds 2018 "Tag already exists in queue, not added". Each Add starts with no error.
    vekIPPCxBase* Add(vekIPPCxBase* command);
    // Deletes the first command with the tag; nothing when none has it.
    void Remove(int tag);
    // Deletes every command.
    void Clear();
    // The command at the index in arrival order; null outside.
    vekIPPCxBase* GetAt(int index) const;
    // Takes the command in place of the one at the index, which is deleted; false, the caller
    // keeping the command, outside or when another open held command has its tag.
    bool ReplaceAt(int index, vekIPPCxBase* command);
    int GetCount() const { return m_commands.GetCount(); }
    // Every held command that is not complete ended without the server (an abort): it fails
    // and counts as complete. Answers the tag of the first, or -1 when none was open.
    int EndIncomplete();
    // True when every held command is complete (also when none is held).
    bool AreAllComplete() const;
    // The error of the last Add.
    vekError& GetError() { return m_error; }
    const vekError& GetError() const { return m_error; }

private:
    vekDListVoidPtr m_commands;
    vekError m_error;
};
