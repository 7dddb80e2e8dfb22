#pragma once
// A measured cone: a tree node that is at the same time a cone feature. Its box
// encloses all eight corners of the feature's bounding box and follows every change of the
// feature (see vekDBMeasuredShape).

#include "vekCone.h"
#include "vekDBMeasuredShape.h"

class vekDBCone : public vekDBMeasuredShape<vekCone>
{
public:
    // A node typed Cone with the default cone, offering "Properties..."; the parent is
    // only remembered (see vekDBMeasuredItem).
    vekDBCone(const vekString& name, vekTree* parent);
    vekDBCone(const vekDBCone&) = delete;
    vekDBCone& operator=(const vekDBCone&) = delete;
    ~vekDBCone() override;

    // The parent is drawn (or there is none) and the node is selected.
    bool IsVisible() const override;
    // "Type" "Cone", the display children, "BottomRadius", "TopRadius", "DistanceToTop", "DistanceToBot",
    // then "Location" (the centre), "MajorAxis" (the axis) and "MinorAxis" (the direction).
    void WriteProperties(vekDataSaver& saver) const override;
};
