/*
 * Keeps one text as the value of an I++ property and gives it to the server reply, the tree node
 * and the saved form. The base class calls for these pieces through the overrides, and all of them
 * use the same member. A changed value reaches an existing node only through SetValue;
 * ReadValuePart fills the member alone.
 */
#include "vekIPPPropString.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"

const vekClassInfo vekIPPPropString::s_classInfo("vekIPPPropString", &vekIPPPropString::CreateDefault);

vekIPPPropString::vekIPPPropString() : vekIPPPropSimple(PROP_STRING, "PropString", 1, vekMask(), true, "String")
{
}

vekIPPPropString::vekIPPPropString(const vekString& name, const vekMask& dbType, int commandsMask)
    : vekIPPPropSimple(PROP_STRING, name, commandsMask, dbType, true, "String")
{
}

vekIPPPropString::vekIPPPropString(const vekString& name, const vekString& value, const vekMask& dbType, int commandsMask)
    : vekIPPPropSimple(PROP_STRING, name, commandsMask, dbType, true, "String"), m_value(value)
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

vekString vekIPPPropString::GetPropResponse() const
{
    vekString response;
    response.Format("%s(\"%s\")", GetName().GetString(), m_value.GetString());
    return response;
}

void vekIPPPropString::SetValue(const vekString& value)
{
    m_value = value;
    // Without node data only the member changes, and AddNode shows that text when the node is made
    // later.
    if (vekTreeData* data = GetNodeData())
        data->SetValue(m_value);
}

vekTree* vekIPPPropString::AddNode(vekTreeHelper& helper) const
{
    return helper.AddString(GetName(), m_value);
}

void vekIPPPropString::WriteValuePart(vekDataSaver& writer) const
{
    writer.WriteString("Value", m_value);
}

void vekIPPPropString::ReadValuePart(vekDataLoader& reader)
{
    reader.ReadString("Value", m_value);
}
