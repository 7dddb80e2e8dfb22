/*
 * Holds a double and gives vekIPPPropSimple the tree node and the XML part for it. SetValue writes
 * to the member and to the node's data, so the tree follows a change made in code.
 */
#include "vekIPPPropDouble.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include <cstdio>

const vekClassInfo vekIPPPropDouble::s_classInfo("vekIPPPropDouble", &vekIPPPropDouble::CreateDefault);

vekIPPPropDouble::vekIPPPropDouble() : vekIPPPropSimple(PROP_DOUBLE, "PropDouble", 1, vekMask(), false, "Number")
{
}

vekIPPPropDouble::vekIPPPropDouble(const vekString& name, const vekMask& dbType, int commandsMask)
    : vekIPPPropSimple(PROP_DOUBLE, name, commandsMask, dbType, false, "Number")
{
}

vekIPPPropDouble::vekIPPPropDouble(const vekString& name, double value, const vekMask& dbType, int commandsMask)
    : vekIPPPropSimple(PROP_DOUBLE, name, commandsMask, dbType, false, "Number"), m_value(value)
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

vekString vekIPPPropDouble::GetPropResponse() const
{
    vekString response;
    // Five decimals, so 1.5 is answered as "name(1.50000)"; further digits are rounded in the
    // answer only, and the stored value keeps them.
    response.Format("%s(%.5lf)", GetName().GetString(), m_value);
    return response;
}

void vekIPPPropDouble::SetValue(double value)
{
    m_value = value;
    // Without node data, only the member changes.
    if (vekTreeData* data = GetNodeData())
        data->SetDouble(m_value);
}

vekTree* vekIPPPropDouble::AddNode(vekTreeHelper& helper) const
{
    return helper.AddDouble(GetName(), m_value);
}

void vekIPPPropDouble::WriteValuePart(vekDataSaver& writer) const
{
    // Large enough for a 32-bit int, whose longest text is 11 characters with the sign, plus the
    // terminator.
    char mask[16];
    std::snprintf(mask, sizeof mask, "%d", GetCommandsMask());
    writer.SetAttribute("mask", mask);
    writer.WriteDouble("Value", m_value);
}

void vekIPPPropDouble::ReadValuePart(vekDataLoader& reader)
{
    reader.ReadDouble("Value", m_value);
}
