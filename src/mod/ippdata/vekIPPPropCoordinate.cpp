#include "vekIPPPropCoordinate.h"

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

const vekClassInfo vekIPPPropCoordinate::s_classInfo("vekIPPPropCoordinate", &vekIPPPropCoordinate::CreateDefault);

vekIPPPropCoordinate::vekIPPPropCoordinate() : vekIPPPropBase(PROP_COORDINATE, "PropCoordinate", 1, vekMask())
{
}

vekIPPPropCoordinate::vekIPPPropCoordinate(const vekString& name, const vekMask& dbType, int commandsMask)
    : vekIPPPropBase(PROP_COORDINATE, name, commandsMask, dbType)
{
}

vekIPPPropCoordinate::vekIPPPropCoordinate(const vekString& name, const vekCoordinate& value, const vekMask& dbType,
                                           int commandsMask)
    : vekIPPPropBase(PROP_COORDINATE, name, commandsMask, dbType), m_value(value)
{
}

const vekClassInfo* vekIPPPropCoordinate::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropCoordinate::CreateDefault()
{
    return new vekIPPPropCoordinate();
}

void vekIPPPropCoordinate::Save(vekSessionSaver& saver) const
{
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    BeginElement(*writer);
    writer->WriteDouble("X", m_value.GetX());
    writer->WriteDouble("Y", m_value.GetY());
    writer->WriteDouble("Z", m_value.GetZ());
    writer->EndSection();
}

void vekIPPPropCoordinate::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    vekString name;
    if (reader->GetAttribute("name", name))
        SetName(name);
    double x = m_value.GetX();
    double y = m_value.GetY();
    double z = m_value.GetZ();
    reader->ReadDouble("X", x);
    reader->ReadDouble("Y", y);
    reader->ReadDouble("Z", z);
    m_value = vekCoordinate(x, y, z);
}

void vekIPPPropCoordinate::AddToTree(vekTree* tree)
{
    if (tree == nullptr || !IsVisibleInTree() || HasTree())
        return;
    vekTreeHelper helper(tree);
    vekIPPPropTree::StampValueNodes(helper, GetDBType());
    KeepTreeNode(helper.AddCoordinate(GetName(), m_value));
}

void vekIPPPropCoordinate::EnumProp(const vekString& filter, vekStringArray& lines, bool)
{
    vekString listed;
    if (!GetListedName(filter, listed))
        return;
    if (m_listingMode != 1)
    {
        lines.Add(vekIPPPropTree::EnumLine(listed, "Number"));
        return;
    }
    for (const char* axis : {"X", "Y", "Z"})
    {
        vekString component(listed);
        component += axis;
        lines.Add(vekIPPPropTree::EnumLine(component, "Number"));
    }
}

void vekIPPPropCoordinate::SetValue(const vekCoordinate& value)
{
    m_value = value;
    vekTree* node = GetTree();
    if (node != nullptr && node->GetParent() != nullptr)
        node->GetParent()->SetChildCoordinate(node->GetLabel(), value);
}
