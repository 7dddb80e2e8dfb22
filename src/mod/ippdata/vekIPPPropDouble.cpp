#include "vekIPPPropDouble.h"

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
#include <cstdio>

const vekClassInfo vekIPPPropDouble::s_classInfo("vekIPPPropDouble", &vekIPPPropDouble::CreateDefault);

vekIPPPropDouble::vekIPPPropDouble() : vekIPPPropBase(PROP_DOUBLE, "PropDouble", 1, vekMask())
{
}

vekIPPPropDouble::vekIPPPropDouble(const vekString& name, const vekMask& dbType, int commandsMask)
    : vekIPPPropBase(PROP_DOUBLE, name, commandsMask, dbType)
{
}

vekIPPPropDouble::vekIPPPropDouble(const vekString& name, double value, const vekMask& dbType, int commandsMask)
    : vekIPPPropBase(PROP_DOUBLE, name, commandsMask, dbType), m_value(value)
{
}

const vekClassInfo* vekIPPPropDouble::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropDouble::CreateDefault()
{
    return new vekIPPPropDouble();
}

void vekIPPPropDouble::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    BeginElement(*writer);
    char mask[16];
    std::snprintf(mask, sizeof mask, "%d", GetCommandsMask());
    writer->SetAttribute("mask", mask);
    writer->WriteDouble("Value", m_value);
    writer->EndSection();
}

void vekIPPPropDouble::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    vekString name;
    if (reader->GetAttribute("name", name))
        SetName(name);
    reader->ReadDouble("Value", m_value);
}

void vekIPPPropDouble::AddToTree(vekTree* tree)
{
    if (tree == nullptr || HasTree())
        return;
    vekTreeHelper helper(tree);
    vekIPPPropTree::StampValueNodes(helper, GetDBType());
    KeepTreeNode(helper.AddDouble(GetName(), m_value));
}

void vekIPPPropDouble::EnumProp(const vekString& filter, vekStringArray& lines, bool)
{
    vekString listed;
    if (GetListedName(filter, listed))
        lines.Add(vekIPPPropTree::EnumLine(listed, "Number"));
}

vekString vekIPPPropDouble::GetPropResponse() const
{
    vekString response;
    response.Format("%s(%.5lf)", GetName().GetString(), m_value);
    return response;
}

void vekIPPPropDouble::SetValue(double value)
{
    m_value = value;
    if (vekTree* node = GetTree(); node != nullptr && node->GetTreeData() != nullptr)
        node->GetTreeData()->SetDouble(m_value);
}
