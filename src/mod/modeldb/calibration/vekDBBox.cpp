/*
 * Builds tree nodes that are boxes, either with the default box or filled from a given one, and
 * writes them out as properties.
 */
#include "vekDBBox.h"

#include "vekDBTypeTable.h"
#include "vekDataSaver.h"

vekDBBox::vekDBBox(const vekString& name, vekTree* parent)
    : vekDBMeasuredShape(name, vekDBTYPE_BOX, parent, false)
{
}

vekDBBox::~vekDBBox() = default;

std::unique_ptr<vekDBBox> vekDBBox::ConstructFromBox(const vekString& name, vekTree* parent, const vekBox& box)
{
    std::unique_ptr<vekDBBox> node = std::make_unique<vekDBBox>(name, parent);
    node->AssignFeature(box);
    return node;
}

std::unique_ptr<vekDBBox> vekDBBox::ConstructWithMask(const vekString& name, vekTree* parent, const vekMask& extra)
{
    std::unique_ptr<vekDBBox> node = std::make_unique<vekDBBox>(name, parent);
    node->SetType(vekDBTYPE_BOX | extra);
    return node;
}

bool vekDBBox::IsVisible() const
{
    // Selection plays no part here, unlike for a measured cone, so a box shows whenever its parent
    // does.
    return IsParentDrawable();
}

void vekDBBox::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Type", "Box");
    WriteDisplayChildren(saver);
    saver.WriteDouble("Width", GetWidth());
    saver.WriteDouble("Height", GetHeight());
    saver.WriteDouble("Depth", GetDepth());
    // Z goes out as the main axis and X as the second; Y is not written.
    WritePlacement(saver, GetPosition(), GetZAxis(), GetXAxis());
}
