/*
 * Holds a coordinate and gives vekIPPPropSimple the parts that depend on its kind: the tree branch
 * and the X, Y and Z values in XML. The listing mode chooses between the base class's listing and
 * one line per axis. SetValue keeps the stored value and the branch in step.
 */
#include "vekIPPPropCoordinate.h"

#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekIPPPropTree.h"
#include "vekStringArray.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"

const vekClassInfo vekIPPPropCoordinate::s_classInfo("vekIPPPropCoordinate", &vekIPPPropCoordinate::CreateDefault);

vekIPPPropCoordinate::vekIPPPropCoordinate() : vekIPPPropSimple(PROP_COORDINATE, "PropCoordinate", 1, vekMask(), true, "Number")
{
}

vekIPPPropCoordinate::vekIPPPropCoordinate(const vekString& name, const vekMask& dbType, int commandsMask)
    : vekIPPPropSimple(PROP_COORDINATE, name, commandsMask, dbType, true, "Number")
{
}

vekIPPPropCoordinate::vekIPPPropCoordinate(const vekString& name, const vekCoordinate& value, const vekMask& dbType,
                                           int commandsMask)
    : vekIPPPropSimple(PROP_COORDINATE, name, commandsMask, dbType, true, "Number"), m_value(value)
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

vekTree* vekIPPPropCoordinate::AddNode(vekTreeHelper& helper) const
{
    return helper.AddCoordinate(GetName(), m_value);
}

void vekIPPPropCoordinate::WriteValuePart(vekDataSaver& writer) const
{
    writer.WriteDouble("X", m_value.GetX());
    writer.WriteDouble("Y", m_value.GetY());
    writer.WriteDouble("Z", m_value.GetZ());
}

void vekIPPPropCoordinate::ReadValuePart(vekDataLoader& reader)
{
    // Starts from the current values, so a component that ReadDouble does not fill in keeps its
    // old one.
    double x = m_value.GetX();
    double y = m_value.GetY();
    double z = m_value.GetZ();
    reader.ReadDouble("X", x);
    reader.ReadDouble("Y", y);
    reader.ReadDouble("Z", z);
    m_value = vekCoordinate(x, y, z);
}

void vekIPPPropCoordinate::EnumProp(const vekString& filter, vekStringArray& lines, bool all)
{
    vekString listed;
    // The filter decides for both listing modes: a property it rejects adds no line.
    if (!GetListedName(filter, listed))
        return;
    if (m_listingMode != 1)
    {
        vekIPPPropSimple::EnumProp(filter, lines, all);
        return;
    }
    // The axis letter is joined on without a separator. A property "Part.Pos" asked for with the
    // filter "Part." gives "PosX", "PosY" and "PosZ", each listed as a number. The argument all
    // plays no part in this mode.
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
    // The branch is written through its parent, which finds it by its label. Without a node, or
    // with one that has no parent, only the stored value changes.
    if (node != nullptr && node->GetParent() != nullptr)
        node->GetParent()->SetChildCoordinate(node->GetLabel(), value);
}
