#pragma once
// A measured box: a tree node that is at the same time an oriented box. Boxes stand for the
// collision volumes of probe components. The node is drawn while its parent is (or when it
// has none), whatever its own flags; its stored bounding box is replaced, not extended, on
// each recalculation, from the box's two diagonal corners.

#include "vekBox.h"
#include "vekDBMeasuredItem.h"

#include <memory>

class vekDBBox : public vekDBMeasuredItem, public vekBox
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

    // Width, depth, height, position and the X and Z axes of the box.
    void AssignFeature(const vekBox& box);

    // Drawable: the parent is, or there is no parent.
    bool IsVisible() const override;
    // Min and max of the corners P +- (W/2) x +- (D/2) y +- (H/2) z taken along all three
    // axes together (y = z x x); for a box turned off the coordinate axes this is not the
    // enclosing axis-aligned box.
    void ComputeBounds() override;
    // "Type" "Box", the display children, the sizes, "Location", "MajorAxis" (Z) and
    // "MinorAxis" (X).
    void WriteProperties(vekDataSaver& saver) const override;

    using vekDBObject::GetBoundingBox;
    using vekBox::GetBoundingBox;
    // The box's depth; the tree's levels below the node stay reachable as vekTree::GetDepth.
    using vekBox::GetDepth;
};
