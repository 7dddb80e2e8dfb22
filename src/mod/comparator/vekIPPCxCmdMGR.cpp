/*
 * Keeps commands in a list whose delete callback destroys them, and finds them by walking from the
 * head. Complete commands stay until they are removed, so one tag can occur several times. Add and
 * ReplaceAt therefore look at the state as well as the tag before they accept a command.
 */
#include "vekIPPCxCmdMGR.h"

#include "vekDListVoidPtrIT.h"
#include "vekIPPCxBase.h"
#include "vekIPPCxCmdQueue.h"

vekIPPCxCmdMGR::vekIPPCxCmdMGR() : m_commands(&vekIPPCxCmdQueue::DeleteCommand, 0) {}

vekIPPCxCmdMGR::~vekIPPCxCmdMGR()
{
    Clear();
}

vekIPPCxBase* vekIPPCxCmdMGR::Find(int tag) const
{
    // An open command may stand behind a complete one with the same tag, so the walk goes on: with
    // tag 7 complete at 0 and open at 3, the one at 3 is answered.
    vekIPPCxBase* ended = nullptr;
    vekDListVoidPtrIT walk(const_cast<vekDListVoidPtr*>(&m_commands)); // reads only
    while (walk.Next())
    {
        auto* command = static_cast<vekIPPCxBase*>(walk.GetCurrent());
        if (command->GetTag() != tag)
            continue;
        if (command->GetState() != vekIPPCxBase::STATE_COMPLETE)
            return command;
        if (ended == nullptr)
            ended = command;
    }
    return ended;
}

vekIPPCxBase* vekIPPCxCmdMGR::Add(vekIPPCxBase* command)
{
    m_error = vekError();
    if (command == nullptr)
        return nullptr;
    const vekIPPCxBase* same = Find(command->GetTag());
    if (same != nullptr && same->GetState() != vekIPPCxBase::STATE_COMPLETE)
    {
        m_error = vekError(vekIPPCxBase::ERROR_TAG_QUEUED, "Tag already exists in queue, not added");
        return nullptr;
    }
    m_commands.Append(command);
    return command;
}

void vekIPPCxCmdMGR::Remove(int tag)
{
    vekDListVoidPtrIT walk(&m_commands);
    while (walk.Next())
    {
        // The first match goes whatever its state, so it need not be the one Find answers.
        if (static_cast<vekIPPCxBase*>(walk.GetCurrent())->GetTag() == tag)
        {
            walk.RemoveCurrent();
            return;
        }
    }
}

void vekIPPCxCmdMGR::Clear()
{
    m_commands.Reset();
}

vekIPPCxBase* vekIPPCxCmdMGR::GetAt(int index) const
{
    auto& commands = const_cast<vekDListVoidPtr&>(m_commands); // the cursor only
    if (index < 0 || !commands.Seek(index))
        return nullptr;
    return static_cast<vekIPPCxBase*>(commands.GetCurrent());
}

bool vekIPPCxCmdMGR::ReplaceAt(int index, vekIPPCxBase* command)
{
    vekIPPCxBase* held = GetAt(index);
    vekIPPCxBase* same = command != nullptr ? Find(command->GetTag()) : nullptr;
    if (held == nullptr || command == nullptr ||
        (same != nullptr && same != held && same->GetState() != vekIPPCxBase::STATE_COMPLETE))
        return false;
    // Inserting behind the old command and then deleting that one keeps the index: replacing 1 in
    // A, B, C by N gives A, B, N, C, then A, N, C. The second Seek makes sure the deletion hits
    // the old command wherever the insertion left the cursor.
    m_commands.Seek(index);
    m_commands.InsertAfterCurrent(command);
    m_commands.Seek(index);
    m_commands.RemoveCurrent();
    return true;
}

int vekIPPCxCmdMGR::EndIncomplete()
{
    int first = -1;
    vekDListVoidPtrIT walk(&m_commands);
    while (walk.Next())
    {
        auto* command = static_cast<vekIPPCxBase*>(walk.GetCurrent());
        if (command->GetState() == vekIPPCxBase::STATE_COMPLETE)
            continue;
        if (first < 0)
            first = command->GetTag();
        command->SetState(vekIPPCxBase::STATE_ERROR);
        // The qualified call bypasses overrides, so a measuring command does not compare its
        // partial data here.
        command->vekIPPCxBase::OnComplete();
    }
    return first;
}

bool vekIPPCxCmdMGR::AreAllComplete() const
{
    vekDListVoidPtrIT walk(const_cast<vekDListVoidPtr*>(&m_commands)); // reads only
    while (walk.Next())
    {
        if (static_cast<vekIPPCxBase*>(walk.GetCurrent())->GetState() != vekIPPCxBase::STATE_COMPLETE)
            return false;
    }
    return true;
}
