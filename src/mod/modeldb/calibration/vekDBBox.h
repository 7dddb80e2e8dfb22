#pragma once
// A measured box: a tree node that is at the same time an oriented box. Boxes stand for the
// collision volumes of probe components. The node is drawn while its parent is (or when it
// has none), whatever its own flags; its stored bounding box encloses all eight corners of
// the box and follows every change of the box (see vekDBMeasuredShape). It keeps the
// standard context menu.

#include "vekBox.h"
#include "vekDBMeasuredShape.h"

#include <memory>

class vekDBBox : public vekDBMeasuredShape<vekBox>
{
public:
    // A node typed Box with a 1 x 1 x 1 box at the origin; the parent is only remembered
    // (see vekDBMeasuredItem).
    vekDBBox(const vekString& name, vekTree* parent);
    vekDBBox(const vekDBBox&) = delete;
    vekDBBox& operator=(const vekDBBox&) = delete;
    ~vekDBBox() override;

    // As the constructor, then the sizes, position and axes of the given box.
    static std::unique_ptr<vekDBBox> ConstructFromBox(const vekString& name, vekTree* parent, const vekBox& box);
    // As the constructor, typed Box combined with the extra mask.
    static std::unique_ptr<vekDBBox> ConstructWithMask(const vekString& name, vekTree* parent, const vekMask& extra);

    // Drawable: the parent is, or there is no parent.
    bool IsVisible() const override;
    // "Type" "Box", the display children, the sizes, "Location", "MajorAxis" (Z) and
    // "MinorAxis" (X).
    void WriteProperties(vekDataSaver& saver) const override;

    // The box's depth; the tree's levels below the node stay reachable as vekTree::GetDepth.
    using vekBox::GetDepth;
};
