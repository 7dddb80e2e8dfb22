#pragma once
// A measured cylinder: a tree node that is at the same time a cylinder feature. Its box
// encloses all eight corners of the feature's bounding box and follows every change of the
// feature (see vekDBMeasuredShape).

#include "vekCylinder.h"
#include "vekDBMeasuredShape.h"

class vekDBCylinder : public vekDBMeasuredShape<vekCylinder>
{
public:
    // A node typed Cylinder with the default cylinder, offering "Properties..."; the parent is
    // only remembered (see vekDBMeasuredItem).
    vekDBCylinder(const vekString& name, vekTree* parent);
    vekDBCylinder(const vekDBCylinder&) = delete;
    vekDBCylinder& operator=(const vekDBCylinder&) = delete;
    ~vekDBCylinder() override;

    // A valid axis, a radius not within 1e-9 of 0, the parent drawn (or none) and the node
    // selected.
    bool IsVisible() const override;
    // "Type" "Cylinder", the display children, "Radius", "DistanceToTop", "DistanceToBot",
    // then "Location" (the centre), "MajorAxis" (the axis) and "MinorAxis" (the direction).
    void WriteProperties(vekDataSaver& saver) const override;
};
