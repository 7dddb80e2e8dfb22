#include "vekDBBox.h"

#include "vekDBTypeTable.h"
#include "vekDataSaver.h"
#include "vekMathsXMLWriter.h"

namespace
{
void WriteAxis(vekDataSaver& saver, const char* name, const vekVector& axis)
{
    saver.BeginSection(name);
    saver.WriteDouble("I", axis.GetI());
    saver.WriteDouble("J", axis.GetJ());
    saver.WriteDouble("K", axis.GetK());
    saver.EndSection();
}
} // namespace

vekDBBox::vekDBBox(const vekString& name, vekTree* parent)
    : vekDBMeasuredItem(name, vekDBTYPE_BOX, parent)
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

void vekDBBox::AssignFeature(const vekBox& box)
{
    SetWidth(box.GetWidth());
    SetDepth(box.GetDepth());
    SetHeight(box.GetHeight());
    SetPosition(box.GetPosition());
    SetXAxis(box.GetXAxis());
    SetZAxis(box.GetZAxis());
}

bool vekDBBox::IsVisible() const
{
    return GetParent() == nullptr || GetParent()->IsVisible();
}

void vekDBBox::ComputeBounds()
{
    vekCoordinate plus;
    GetCorner(plus, true, true, true);
    vekCoordinate minus;
    GetCorner(minus, false, false, false);
    vekCoordinate minimum(plus);
    minimum.SetToMin(minus);
    vekCoordinate maximum(plus);
    maximum.SetToMax(minus);
    SetBounds(minimum, maximum);
}

void vekDBBox::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Type", "Box");
    WriteDisplayChildren(saver);
    saver.WriteDouble("Width", GetWidth());
    saver.WriteDouble("Height", GetHeight());
    saver.WriteDouble("Depth", GetDepth());
    vekMathsXMLWriter(&saver).WriteCoordinate("Location", GetPosition());
    WriteAxis(saver, "MajorAxis", GetZAxis());
    WriteAxis(saver, "MinorAxis", GetXAxis());
}
