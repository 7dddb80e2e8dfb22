/*
 * Gives a cone feature its tree node and writes its radii, distances and placement as properties.
 */
#include "vekDBCone.h"

#include "vekDBTypeTable.h"
#include "vekDataSaver.h"

vekDBCone::vekDBCone(const vekString& name, vekTree* parent)
    : vekDBMeasuredShape(name, vekDBTYPE_CONE, parent, true)
{
}

vekDBCone::~vekDBCone() = default;

bool vekDBCone::IsVisible() const
{
    // The node's own selection counts here, so an unselected cone stays hidden even under a drawn
    // parent.
    return IsParentDrawable() && IsSelected();
}

void vekDBCone::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Type", "Cone");
    WriteDisplayChildren(saver);
    saver.WriteDouble("BottomRadius", GetBottomRadius());
    saver.WriteDouble("TopRadius", GetTopRadius());
    saver.WriteDouble("DistanceToTop", GetDistanceToTop());
    saver.WriteDouble("DistanceToBot", GetDistanceToBottom());
    WritePlacement(saver, GetCenter(), GetAxis(), GetDirection());
}
