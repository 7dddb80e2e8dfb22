/*
 * Holds a truth value in one inner property and carries it between configuration files, XML, a
 * settings tree and the GetProp answer. The configuration section comes from the name, so it has
 * to be set before the configuration methods or SaveValue run; the named constructors and
 * ReadValuePart do this. AddToTree does not pass its node to KeepTreeNode, so SetValue changes
 * only the inner property, and an edit made in the tree arrives through ReadFromTree.
 */
#include "vekIPPPropBool.h"

#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekDBTypeTable.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekIPPPropTree.h"
#include "vekTree.h"
#include "vekTreeHelper.h"

const vekClassInfo vekIPPPropBool::s_classInfo("vekIPPPropBool", &vekIPPPropBool::CreateDefault);

// The inner property is named "Act" in every form, the default one too: that name is the
// element Save writes and Load reads.
vekIPPPropBool::vekIPPPropBool() : vekIPPPropSimple(PROP_BOOL, "PropBool", 1, vekMask(), false, "Number"), m_value("Act", false)
{
}

vekIPPPropBool::vekIPPPropBool(const vekString& name, int commandsMask) : vekIPPPropBool(name, false, commandsMask)
{
}

vekIPPPropBool::vekIPPPropBool(const vekString& name, bool value, int commandsMask)
    : vekIPPPropSimple(PROP_BOOL, name, commandsMask, vekDBTYPE_IPPTOOLVALUE, false, "Number"), m_value("Act", value)
{
    // The dots are dropped on the way: "ScanPar.SearchMoves" is kept in the section
    // "ScanParSearchMoves".
    SetConfigSection(name);
}

const vekClassInfo* vekIPPPropBool::GetClassInfo() const
{
    return &s_classInfo;
}

vekClassBase* vekIPPPropBool::CreateDefault()
{
    return new vekIPPPropBool();
}

void vekIPPPropBool::WriteValuePart(vekDataSaver& writer) const
{
    writer.WriteProperty(m_value);
}

void vekIPPPropBool::ReadValuePart(vekDataLoader& reader)
{
    // Read into a separate property, so a failed read leaves the current value alone.
    vekProperty read("Act");
    if (reader.ReadProperty(read))
        m_value.SetBool(read.GetBool());
    // WriteValuePart does not write the section, and a default-made property has none yet, so it
    // is derived from the name again. The name must be final by now.
    SetConfigSection(GetName());
}

void vekIPPPropBool::LoadFromConfig(const char* fileName)
{
    vekConfig config(fileName, "DEFAULT");
    config.SetSection(GetConfigSection());
    m_value.SetBool(config.ReadBool("Act", false));
}

void vekIPPPropBool::SaveToConfig(const char* fileName)
{
    SaveToConfig(fileName, GetConfigSection());
}

void vekIPPPropBool::SaveToConfig(const char* fileName, const char* section)
{
    vekConfig config(fileName, "DEFAULT", vekCONFIG_WRITE);
    // The section is used as given; the dots are removed only in SetConfigSection.
    config.SetSection(section);
    config.WriteBool("Act", m_value.GetBool(), vekCONFIG_TRUE_FALSE);
}

// The node belongs to the tree, not to the property.
void vekIPPPropBool::AddToTree(vekTree* tree)
{
    // A child that exists already is left as it is, even when it shows another value than the
    // property.
    if (tree == nullptr || tree->FindByPath(GetName()) != nullptr)
        return;
    vekTreeHelper helper(tree);
    // The helper gets the database type before AddNode uses it to make the node.
    vekIPPPropTree::StampValueNodes(helper, GetDBType());
    AddNode(helper);
}

vekTree* vekIPPPropBool::AddNode(vekTreeHelper& helper) const
{
    return helper.AddBool(GetName(), m_value.GetBool());
}

void vekIPPPropBool::ReadFromTree(vekTree* tree)
{
    const vekTree* child = tree != nullptr ? tree->FindByPath(GetName()) : nullptr;
    m_value.SetBool(child != nullptr && tree->GetChildBool(GetName(), false));
}

vekString vekIPPPropBool::GetPropResponse() const
{
    vekString response;
    response.Format("%s(%d)", GetName().GetString(), m_value.GetBool() ? 1 : 0);
    return response;
}

void vekIPPPropBool::SaveValue(vekDataSaver& writer) const
{
    // LoadValue finds the value again only when it is given this same section name, with the dots
    // already removed.
    writer.BeginSection(GetConfigSection());
    writer.WriteProperty(m_value);
    writer.EndSection();
}

bool vekIPPPropBool::LoadValue(vekDataLoader& reader, const char* section)
{
    if (!reader.EnterSection(section))
        return false;
    // The result tells whether the section was there, not whether "Act" was read: a section
    // without it leaves the value unchanged and still gives true. The section is left in both
    // cases, so the reader is back on its old level.
    vekProperty read("Act");
    if (reader.ReadProperty(read))
        m_value.SetBool(read.GetBool());
    reader.LeaveSection();
    return true;
}
