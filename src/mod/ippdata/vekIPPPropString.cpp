#include "vekIPPPropString.h"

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

const vekClassInfo vekIPPPropString::s_classInfo("vekIPPPropString", &vekIPPPropString::CreateDefault);

vekIPPPropString::vekIPPPropString() : vekIPPPropBase(PROP_STRING, "PropString", 1, vekMask())
{
}

vekIPPPropString::vekIPPPropString(const vekString& name, const vekMask& dbType, int commandsMask)
    : vekIPPPropBase(PROP_STRING, name, commandsMask, dbType)
{
}

vekIPPPropString::vekIPPPropString(const vekString& name, const vekString& value, const vekMask& dbType, int commandsMask)
    : vekIPPPropBase(PROP_STRING, name, commandsMask, dbType), m_value(value)
{
}

const vekClassInfo* vekIPPPropString::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropString::CreateDefault()
{
    return new vekIPPPropString();
}

void vekIPPPropString::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    BeginElement(*writer);
    writer->WriteString("Value", m_value);
    writer->EndSection();
}

void vekIPPPropString::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    vekString name;
    if (reader->GetAttribute("name", name))
        SetName(name);
    reader->ReadString("Value", m_value);
}

void vekIPPPropString::AddToTree(vekTree* tree)
{
    if (tree == nullptr || !IsVisibleInTree() || HasTree())
        return;
    vekTreeHelper helper(tree);
    vekIPPPropTree::StampValueNodes(helper, GetDBType());
    KeepTreeNode(helper.AddString(GetName(), m_value));
}

void vekIPPPropString::EnumProp(const vekString& filter, vekStringArray& lines, bool)
{
    vekString listed;
    if (GetListedName(filter, listed))
        lines.Add(vekIPPPropTree::EnumLine(listed, "String"));
}

vekString vekIPPPropString::GetPropResponse() const
{
    vekString response;
    response.Format("%s(\"%s\")", GetName().GetString(), m_value.GetString());
    return response;
}

void vekIPPPropString::SetValue(const vekString& value)
{
    m_value = value;
    if (vekTree* node = GetTree(); node != nullptr && node->GetTreeData() != nullptr)
        node->GetTreeData()->SetValue(m_value);
}
