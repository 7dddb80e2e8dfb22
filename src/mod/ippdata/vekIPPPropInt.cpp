/*
 * Holds one integer and supplies the parts that vekIPPPropSimple leaves open: the tree node, the
 * saved value and the response text. m_value is the master copy; SetValue pushes it to the node,
 * while an edit made in the tree does not come back, as the base's ReadFromTree does nothing.
 */
#include "vekIPPPropInt.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"

const vekClassInfo vekIPPPropInt::s_classInfo("vekIPPPropInt", &vekIPPPropInt::CreateDefault);

vekIPPPropInt::vekIPPPropInt() : vekIPPPropSimple(PROP_INT, "PropInt", 1, vekMask(), false, "Number")
{
}

vekIPPPropInt::vekIPPPropInt(const vekString& name, const vekMask& dbType, int commandsMask)
    : vekIPPPropSimple(PROP_INT, name, commandsMask, dbType, false, "Number")
{
}

vekIPPPropInt::vekIPPPropInt(const vekString& name, int value, const vekMask& dbType, int commandsMask)
    : vekIPPPropSimple(PROP_INT, name, commandsMask, dbType, false, "Number"), m_value(value)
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

vekString vekIPPPropInt::GetPropResponse() const
{
    vekString response;
    // A property named "Count" with the value 5 answers "Count(5)".
    response.Format("%s(%d)", GetName().GetString(), m_value);
    return response;
}

void vekIPPPropInt::SetValue(int value)
{
    m_value = value;
    // Without a node only m_value changes; AddNode shows it when the node is made.
    if (vekTreeData* data = GetNodeData())
        data->SetInt(m_value);
}

vekTree* vekIPPPropInt::AddNode(vekTreeHelper& helper) const
{
    return helper.AddInt(GetName(), m_value);
}

void vekIPPPropInt::WriteValuePart(vekDataSaver& writer) const
{
    writer.WriteInt("Value", m_value);
}

void vekIPPPropInt::ReadValuePart(vekDataLoader& reader)
{
    reader.ReadInt("Value", m_value);
}
