#pragma once
// A measured plane: a tree node that is at the same time a plane feature. Its box is the
// extent of the points on the plane (empty while it has none) and follows every change of
// them. It is selectable and selected from its making, and drawn once it holds a point while
// it is selected and its parent is drawn.

#include "vekDBMeasuredShape.h"
#include "vekPlane.h"

class vekDBPlane : public vekDBMeasuredShape<vekPlane>
{
public:
    // A node typed Plane with the default plane, offering "Properties..."; the parent is
    // only remembered (see vekDBMeasuredItem).
    vekDBPlane(const vekString& name, vekTree* parent);
    vekDBPlane(const vekDBPlane&) = delete;
    vekDBPlane& operator=(const vekDBPlane&) = delete;
    ~vekDBPlane() override;

    // The plane of another plane node.
    void AssignFrom(const vekDBPlane& other);
    // Appends the point, with the vector (0, 0, 1), to the plane's points.
    void AddPoint(const vekCoordinate& point);

    // The extent of the plane's points; false while it has none.
    bool GetExtent(vekCoordinate& minimum, vekCoordinate& maximum) const override;
    // The parent is drawn (or there is none), the node is selected and it holds a point.
    bool IsVisible() const override;
};
