/*
 * Lets a tree node stand in for an assembly and guards both ends of that link. IsDeletable sends a
 * question to the root before the menu offers "Delete", and OnCommand asks it again before acting.
 * In the other direction, Broadcast answers for the target when the tree asks whether an assembly
 * is in use.
 */
#include "vekAssemblyShortcut.h"

#include "vekAssembly.h"
#include "vekAssemblyList.h"
#include "vekCallbackInfo.h"
#include "vekDBMenuDef.h"
#include "vekDBTypeTable.h"
#include "vekTreeData.h"

#include <memory>

namespace
{
const uint32_t SHORTCUT_DATA_MASK = 0x68;
}

vekAssemblyShortcut::vekAssemblyShortcut(vekAssembly* target, const vekString& label) : vekTreeShortcut(label, target)
{
    SetType(vekDBTYPE_ASSEMBLYSHORTCUT);
    if (GetTreeData() != nullptr)
        GetTreeData()->SetDataMask(SHORTCUT_DATA_MASK);
}

vekAssemblyShortcut::~vekAssemblyShortcut() = default;

vekAssembly* vekAssemblyShortcut::GetTarget() const
{
    return dynamic_cast<vekAssembly*>(vekTreeShortcut::GetTarget());
}

void vekAssemblyShortcut::BuildMenu(vekDBMenuDef& menu)
{
    menu.AddItem("Show Original", vekDBCMD_SHOW_ORIGINAL, true, false, 0);
}

bool vekAssemblyShortcut::IsDeletable()
{
    const vekTree* parent = GetParent();
    // The count is tested first so that the index never becomes -1. With three entries, only the
    // one at index 2 passes.
    if (parent == nullptr || parent->GetChildren().GetCount() == 0 ||
        parent->GetChildren().GetAt(parent->GetChildren().GetCount() - 1) != this)
        return false;
    bool used = false;
    // The question carries the address of a local flag, so an answer has to be written before
    // SendToRoot returns. No answer leaves it false, which means deletable.
    vekCallbackInfo question(static_cast<vekTree*>(this), vekASSEMBLYEVENT_ENTRY_IN_USE, &used);
    SendToRoot(question);
    return !used;
}

void vekAssemblyShortcut::BuildContextMenu(vekMenuDef& menu)
{
    const bool deletable = IsDeletable();
    menu.AddSeparator();
    menu.AddItem("Delete", vekASSEMBLYCMD_DELETE, deletable, false, 0);
}

bool vekAssemblyShortcut::OnCommand(int command)
{
    if (command == vekASSEMBLYCMD_DELETE)
    {
        // Only what the menu offers: the last entry, while nobody uses it.
        if (!IsDeletable())
            return false;
        // The parent is read while the entry still hangs below it, because the list is rebuilt
        // after the entry has left.
        vekTree* parent = GetParent();
        std::unique_ptr<vekTree> owned(Detach(true));
        Notify(vekASSEMBLYEVENT_GOING, this);
        auto* list = dynamic_cast<vekAssemblyList*>(parent);
        if (list != nullptr)
            list->Rebuild();
        return list != nullptr;
    }
    if (command == vekDBCMD_SHOW_ORIGINAL)
    {
        if (vekTree* target = vekTreeShortcut::GetTarget())
            target->SetExpanded(2);
        return true;
    }
    return vekTreeShortcut::OnCommand(command);
}

int vekAssemblyShortcut::Broadcast(vekCallbackInfo& info)
{
    vekTree* target = vekTreeShortcut::GetTarget();
    // Targets are compared by address, not by label. The flag is only ever raised here, so an
    // earlier yes from another node survives.
    if (info.GetId() == vekASSEMBLYEVENT_IN_USE && target != nullptr && info.GetObject() == target &&
        info.GetData() != nullptr)
        *static_cast<bool*>(info.GetData()) = true;
    return vekTree::Broadcast(info);
}
