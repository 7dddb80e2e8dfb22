#include "vekIPPPropInt.h"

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

const vekClassInfo vekIPPPropInt::s_classInfo("vekIPPPropInt", &vekIPPPropInt::CreateDefault);

vekIPPPropInt::vekIPPPropInt() : vekIPPPropBase(PROP_INT, "PropInt", 1, vekMask())
{
}

vekIPPPropInt::vekIPPPropInt(const vekString& name, const vekMask& dbType, int commandsMask)
    : vekIPPPropBase(PROP_INT, name, commandsMask, dbType)
{
}

vekIPPPropInt::vekIPPPropInt(const vekString& name, int value, const vekMask& dbType, int commandsMask)
    : vekIPPPropBase(PROP_INT, name, commandsMask, dbType), m_value(value)
{
}

const vekClassInfo* vekIPPPropInt::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropInt::CreateDefault()
{
    return new vekIPPPropInt();
}

void vekIPPPropInt::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    BeginElement(*writer);
    writer->WriteInt("Value", m_value);
    writer->EndSection();
}

void vekIPPPropInt::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    vekString name;
    if (reader->GetAttribute("name", name))
        SetName(name);
    reader->ReadInt("Value", m_value);
}

void vekIPPPropInt::AddToTree(vekTree* tree)
{
    if (tree == nullptr || HasTree())
        return;
    vekTreeHelper helper(tree);
    vekIPPPropTree::StampValueNodes(helper, GetDBType());
    KeepTreeNode(helper.AddInt(GetName(), m_value));
}

void vekIPPPropInt::EnumProp(const vekString& filter, vekStringArray& lines, bool)
{
    vekString listed;
    if (GetListedName(filter, listed))
        lines.Add(vekIPPPropTree::EnumLine(listed, "Number"));
}

vekString vekIPPPropInt::GetPropResponse() const
{
    vekString response;
    response.Format("%s(%d)", GetName().GetString(), m_value);
    return response;
}

void vekIPPPropInt::SetValue(int value)
{
    m_value = value;
    if (vekTree* node = GetTree(); node != nullptr && node->GetTreeData() != nullptr)
        node->GetTreeData()->SetInt(m_value);
}
