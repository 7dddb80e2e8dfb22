/*
 * Supplies the default answers to the tree view's questions about a node. Editing goes through the
 * node's data: its mask permits the edit, its text and pattern feed the editor, and the result
 * returns through SetFromText. Menus and drops are delegated to the nodes themselves.
 */
#include "vekDBEventMGR.h"

#include "vekDBMenuDef.h"
#include "vekPattern.h"
#include "vekTree.h"
#include "vekTreeData.h"

vekDBEventMGR::~vekDBEventMGR() = default;

bool vekDBEventMGR::CanEditLabel(const vekTree* node)
{
    return node != nullptr && node->GetTreeData() != nullptr &&
           (node->GetTreeData()->GetDataMask() & (vekTREEDATA_LABEL_EDIT | vekTREEDATA_VALUE_EDIT)) != 0;
}

void vekDBEventMGR::OnLabelEdited(vekTree* node, const vekString& text)
{
    if (node == nullptr)
        return;
    // An empty text leaves the data unchanged, yet OnNodeEdited below still runs.
    if (!text.IsEmpty() && node->GetTreeData() != nullptr)
        node->GetTreeData()->SetFromText(text);
    OnNodeEdited(node);
}

vekString vekDBEventMGR::GetEditText(const vekTree* node)
{
    return node != nullptr && node->GetTreeData() != nullptr ? node->GetTreeData()->GetText() : vekString();
}

bool vekDBEventMGR::BuildContextMenu(vekTree* node, vekDBMenuDef* menu)
{
    if (node != nullptr && menu != nullptr)
    {
        node->BuildMenu(*menu);
        // Must follow BuildMenu: in vekDBObject an attribute menu definition replaces the items
        // already present, while a handler appends to them.
        node->AddAttributeMenu(*menu);
    }
    return menu != nullptr && menu->GetCount() > 0;
}

void vekDBEventMGR::OnDrop(vekTree* dragged, vekTree* target, int)
{
    if (dragged == nullptr || target == nullptr || (target->GetFlags() & vekDBSTATE_ACCEPTS_DROPS) == 0)
        return;
    // Only results 1 and 2 produce a message; after any other result the dragged node is told
    // nothing.
    const int result = target->AcceptDrop(dragged, nullptr);
    vekString message;
    if (result == 1)
        message.Format("Dragged item %s is already in %s", dragged->GetLabel().GetString(), target->GetLabel().GetString());
    else if (result == 2)
        message.Format("Dragged item %s cannot be dropped onto %s", dragged->GetLabel().GetString(),
                       target->GetLabel().GetString());
    if (!message.IsEmpty())
        dragged->NotifyText(vekTREE_DROP_RESULT, message);
}

vekString vekDBEventMGR::GetValidationPattern(const vekTree* node)
{
    return node != nullptr && node->GetTreeData() != nullptr ? node->GetTreeData()->GetEditPattern().GetPattern()
                                                             : vekString();
}
