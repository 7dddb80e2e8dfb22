#include "vekIPPPropParBlock.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekIPPPropTree.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"

const vekClassInfo vekIPPPropParBlock::s_classInfo("vekIPPPropParBlock", &vekIPPPropParBlock::CreateDefault);

vekIPPPropParBlock::vekIPPPropParBlock() : vekIPPPropBase(PROP_PARBLOCK, "ParamParBlock", 1, vekMask())
{
}

vekIPPPropParBlock::vekIPPPropParBlock(const vekString& name, int commandsMask)
    : vekIPPPropBase(PROP_PARBLOCK, name, commandsMask, vekMask())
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

void vekIPPPropParBlock::Save(vekSessionSaver& saver) const
{
    if (vekDataSaver* writer = saver.GetWriter())
    {
        BeginElement(*writer);
        writer->EndSection();
    }
}

void vekIPPPropParBlock::Load(vekSessionLoader& loader)
{
    vekString name;
    if (loader.GetReader() != nullptr && loader.GetReader()->GetAttribute("name", name))
        SetName(name);
}

void vekIPPPropParBlock::AddToTree(vekTree* tree)
{
    if (tree == nullptr || HasTree())
        return;
    vekTreeHelper helper(tree);
    vekTree* branch = helper.AddBranch(GetName(), 0, vekIPPPropTree::NOT_SAVED);
    if (branch != nullptr && branch->GetTreeData() != nullptr)
        branch->GetTreeData()->SetDataMaskBits(vekTREEDATA_VALUE_EDIT, true);
    KeepTreeNode(branch);
}

void vekIPPPropParBlock::EnumProp(const vekString& filter, vekStringArray& lines, bool)
{
    if (filter.IsEmpty())
        lines.Add(vekIPPPropTree::EnumLine(GetName(), "Property"));
}
