/*
 * Shows a parameter block as a branch in the settings tree and holds no value of its own. The
 * base's AddToTree calls AddNode and keeps the branch; standard properties named "Block.Leaf" look
 * for it by the block's name, so the block has to be added before them.
 */
#include "vekIPPPropParBlock.h"

#include "vekClassInfo.h"
#include "vekIPPPropTree.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"

const vekClassInfo vekIPPPropParBlock::s_classInfo("vekIPPPropParBlock", &vekIPPPropParBlock::CreateDefault);

vekIPPPropParBlock::vekIPPPropParBlock() : vekIPPPropSimple(PROP_PARBLOCK, "ParamParBlock", 1, vekMask(), false, "Property")
{
}

vekIPPPropParBlock::vekIPPPropParBlock(const vekString& name, int commandsMask)
    : vekIPPPropSimple(PROP_PARBLOCK, name, commandsMask, vekMask(), false, "Property")
{
}

const vekClassInfo* vekIPPPropParBlock::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropParBlock::CreateDefault()
{
    return new vekIPPPropParBlock();
}

vekTree* vekIPPPropParBlock::AddNode(vekTreeHelper& helper) const
{
    vekTree* branch = helper.AddBranch(GetName(), 0, vekIPPPropTree::NOT_SAVED);
    if (branch != nullptr && branch->GetTreeData() != nullptr)
        branch->GetTreeData()->SetDataMaskBits(vekTREEDATA_VALUE_EDIT, true);
    return branch;
}

void vekIPPPropParBlock::EnumProp(const vekString& filter, vekStringArray& lines, bool all)
{
    // A filter asks for what lies inside a block, so the block itself adds no line then.
    if (filter.IsEmpty())
        vekIPPPropSimple::EnumProp(filter, lines, all);
}
