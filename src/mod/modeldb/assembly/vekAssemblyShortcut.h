#pragma once
// An entry of an assembly list: a node that stands for one of the manager's assemblies,
// with the entry's docking offset. It answers for its target when the tree asks whether
// anybody refers to an assembly (20001), so a referenced assembly cannot be deleted.

#include "vekCoordinate.h"
#include "vekTreeShortcut.h"

class vekAssembly;
class vekMenuDef;

// Broadcast asking whether anybody uses an entry (or the list that holds it); the data
// points at a bool that an answer sets.
constexpr int vekASSEMBLYEVENT_ENTRY_IN_USE = 20007;

class vekAssemblyShortcut : public vekTreeShortcut
{
public:
    // Type AssemblyShortcut, data mask SHORTCUT_DATA_MASK.
    vekAssemblyShortcut(vekAssembly* target, const vekString& label);
    ~vekAssemblyShortcut() override;

    // The assembly, or null once it has gone.
    vekAssembly* GetTarget() const;
    const vekCoordinate& GetPosition() const { return m_position; }
    void SetPosition(const vekCoordinate& position) { m_position = position; }

    // Only "Show Original"; the target's items are not offered.
    void BuildMenu(vekDBMenuDef& menu) override;
    // A separator and "Delete", enabled only for the last entry of its parent while nobody
    // in the tree answers that it uses the entry (20007).
    void BuildContextMenu(vekMenuDef& menu);
    // "Delete": the entry leaves its parent (the tree hears vekASSEMBLYEVENT_GOING) and is deleted; a parent
    // list is rebuilt without it and the answer is true (false below any other parent). The
    // entry must not be used after this command. "Show Original" expands the target; true.
    // Other commands go to the target.
    bool OnCommand(int command) override;
    // Whether the entry may be deleted: it is the last child of its parent and nobody
    // claims it.
    bool IsDeletable();

    // Marks the flag that the in-use question (20001) points at when it asks about the
    // target, then passes the question on to the children.
    int Broadcast(vekCallbackInfo& info) override;

private:
    vekCoordinate m_position;
};
