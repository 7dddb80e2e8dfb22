#include "vekDBMeasuredItem.h"

#include "vekDataSaver.h"
#include "vekTreeData.h"

vekDBMeasuredItem::vekDBMeasuredItem(const vekString& name, const vekMask& type, vekTree* parent)
    : vekTree(name, type, 1)
{
    SetParentPointer(parent);
}

vekDBMeasuredItem::~vekDBMeasuredItem() = default;

void vekDBMeasuredItem::SetTexts(const vekString& primary, const vekString& secondary)
{
    m_primaryText = primary;
    m_secondaryText = secondary;
}

void vekDBMeasuredItem::SetParent(vekTree* node)
{
    vekTree::SetParent(node);
    SetSelectable(true, true);
}

void vekDBMeasuredItem::WriteDisplayChildren(vekDataSaver& saver) const
{
    for (const char* label : {"Color", "Material", "Texture"})
    {
        const vekTree* child = FindByPath(label);
        if (child != nullptr && child->GetTreeDataConst() != nullptr)
            saver.WriteString(label, child->GetTreeDataConst()->GetValue());
    }
}
