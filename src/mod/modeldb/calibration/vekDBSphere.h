#pragma once
// A measured sphere: a tree node that is at the same time a sphere feature. Its box
// encloses all eight corners of the feature's bounding box and follows every change of the
// feature (see vekDBMeasuredShape).

#include "vekDBMeasuredShape.h"
#include "vekSphereNew.h"

class vekDBSphere : public vekDBMeasuredShape<vekSphereNew>
{
public:
    // A node typed Sphere with the default sphere, offering "Properties..."; the parent is
    // only remembered (see vekDBMeasuredItem).
    vekDBSphere(const vekString& name, vekTree* parent);
    vekDBSphere(const vekDBSphere&) = delete;
    vekDBSphere& operator=(const vekDBSphere&) = delete;
    ~vekDBSphere() override;

    // The parent is drawn (or there is none) and the node is selected.
    bool IsVisible() const override;
    // "Type" "Sphere", the display children, "StartAngle", "EndAngle", "StartElevation", "EndElevation", "Internal" (an internal
    // surface), "Radius",
    // then "Location" (the centre), "MajorAxis" (the axis) and "MinorAxis" (the direction).
    void WriteProperties(vekDataSaver& saver) const override;
};
