#pragma once
// A measured disc: a tree node that is at the same time a disc feature. Its box
// encloses all eight corners of the feature's bounding box and follows every change of the
// feature (see vekDBMeasuredShape).

#include "vekDBMeasuredShape.h"
#include "vekDisc.h"

class vekDBDisc : public vekDBMeasuredShape<vekDisc>
{
public:
    // A node typed Disc with the default disc; the parent is only remembered (see
    // vekDBMeasuredItem).
    vekDBDisc(const vekString& name, vekTree* parent);
    vekDBDisc(const vekDBDisc&) = delete;
    vekDBDisc& operator=(const vekDBDisc&) = delete;
    ~vekDBDisc() override;

    // The parent is drawn, or there is none; the node's own flags do not count.
    bool IsVisible() const override;
    // "Type" "Disc", the display children, "InnerRadius", "Radius",
    // then "Location" (the centre), "MajorAxis" (the axis) and "MinorAxis" (the direction).
    void WriteProperties(vekDataSaver& saver) const override;
};
