/*
 * Keeps the stored box of a measured node in step with its feature and writes the elements the
 * shapes share. ComputeBounds stores the box and AreBoundsCurrent works it out afresh to compare;
 * both go through CurrentBounds, so they apply the same rule for an empty box. The protected
 * writers are building blocks for the WriteProperties of the derived nodes.
 */
#include "vekDBMeasuredItem.h"

#include "vekBox.h"
#include "vekCoordinateSystem.h"
#include "vekDBMenuDef.h"
#include "vekDataSaver.h"
#include "vekFeature.h"
#include "vekMathsXMLWriter.h"
#include "vekTreeData.h"

namespace
{
// The empty box of a node without geometry.
const vekCoordinate EMPTY_MINIMUM(1e9, 1e9, 1e9);
// Minimum above maximum marks the box as empty.
const vekCoordinate EMPTY_MAXIMUM(-1e9, -1e9, -1e9);

// The box this node ought to store now.
void CurrentBounds(const vekDBMeasuredItem& node, vekCoordinate& minimum, vekCoordinate& maximum)
{
    // GetExtent leaves both corners untouched when it answers false, so both are filled here.
    if (!node.GetExtent(minimum, maximum))
    {
        minimum = EMPTY_MINIMUM;
        maximum = EMPTY_MAXIMUM;
    }
}

// Exactly equal, so that the smallest change of a shape renews its box.
bool Same(const vekCoordinate& a, const vekCoordinate& b)
{
    return a.GetX() == b.GetX() && a.GetY() == b.GetY() && a.GetZ() == b.GetZ();
}
} // namespace

vekDBMeasuredItem::vekDBMeasuredItem(const vekString& name, const vekMask& type, vekTree* parent)
    : vekTree(name, type, 1)
{
    // SetParent is not used because it would also make the node selectable and selected.
    SetParentPointer(parent);
}

vekDBMeasuredItem::~vekDBMeasuredItem() = default;

void vekDBMeasuredItem::SetTexts(const vekString& primary, const vekString& secondary)
{
    m_primaryText = primary;
    m_secondaryText = secondary;
}

void vekDBMeasuredItem::SetParent(vekTree* node)
{
    vekTree::SetParent(node);
    // Runs for a null parent too, so detaching a node also leaves it selected.
    SetSelectable(true, true);
}

bool vekDBMeasuredItem::GetExtent(vekCoordinate& minimum, vekCoordinate& maximum) const
{
    const vekFeature* feature = GetFeature();
    if (feature == nullptr)
        return false;
    vekBox box;
    // A feature's box can be tilted, so GetMinMax reduces it to limits along the axes.
    feature->GetBoundingBox(box, vekCoordinateSystem()).GetMinMax(minimum, maximum);
    return true;
}

void vekDBMeasuredItem::ComputeBounds()
{
    // Without this test a mesh collection would lose the box gathered from its meshes to the empty
    // one.
    if (GetFeature() == nullptr)
        return;
    vekCoordinate minimum;
    vekCoordinate maximum;
    CurrentBounds(*this, minimum, maximum);
    SetBounds(minimum, maximum);
}

bool vekDBMeasuredItem::AreBoundsCurrent() const
{
    // No feature means nothing to compare with, so the stored box counts as current.
    if (GetFeature() == nullptr)
        return true;
    vekCoordinate minimum;
    vekCoordinate maximum;
    CurrentBounds(*this, minimum, maximum);
    return Same(minimum, GetMinimum()) && Same(maximum, GetMaximum());
}

void vekDBMeasuredItem::WriteDisplayChildren(vekDataSaver& saver) const
{
    for (const char* label : {"Color", "Material", "Texture"})
    {
        // A child that carries no tree data is passed over like a missing one.
        const vekTree* child = FindByPath(label);
        if (child != nullptr && child->GetTreeDataConst() != nullptr)
            saver.WriteString(label, child->GetTreeDataConst()->GetValue());
    }
}

void vekDBMeasuredItem::WritePlacement(vekDataSaver& saver, const vekCoordinate& location, const vekVector& majorAxis,
                                       const vekVector& minorAxis)
{
    vekMathsXMLWriter(&saver).WriteCoordinate("Location", location);
    WriteAxis(saver, "MajorAxis", majorAxis);
    WriteAxis(saver, "MinorAxis", minorAxis);
}

void vekDBMeasuredItem::WriteAxis(vekDataSaver& saver, const char* name, const vekVector& axis)
{
    // BeginSection and EndSection must stay paired, or the elements written next would land inside
    // this axis.
    saver.BeginSection(name);
    saver.WriteDouble("I", axis.GetI());
    saver.WriteDouble("J", axis.GetJ());
    saver.WriteDouble("K", axis.GetK());
    saver.EndSection();
}

void vekDBMeasuredItem::BuildPropertiesMenu(vekDBMenuDef& menu)
{
    menu.AddItem("Properties...", vekDBCMD_PROPERTIES, true, false, 0);
}
