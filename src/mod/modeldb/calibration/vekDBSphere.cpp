/*
 * Gives the sphere feature its place in the tree, deciding when it is drawn and writing its
 * angles, radius and placement to a saver.
 */
#include "vekDBSphere.h"

#include "vekDBTypeTable.h"
#include "vekDataSaver.h"

vekDBSphere::vekDBSphere(const vekString& name, vekTree* parent)
    : vekDBMeasuredShape(name, vekDBTYPE_SPHERE, parent, true)
{
}

vekDBSphere::~vekDBSphere() = default;

bool vekDBSphere::IsVisible() const
{
    return IsParentDrawable() && IsSelected();
}

void vekDBSphere::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Type", "Sphere");
    WriteDisplayChildren(saver);
    saver.WriteDouble("StartAngle", GetStartAngle());
    saver.WriteDouble("EndAngle", GetEndAngle());
    saver.WriteDouble("StartElevation", GetMinElevation());
    saver.WriteDouble("EndElevation", GetMaxElevation());
    // Surface type 0 is the internal one and is written as true; every other type gives false.
    saver.WriteBool("Internal", GetSurfaceType() == 0);
    saver.WriteDouble("Radius", GetRadius());
    WritePlacement(saver, GetCenter(), GetAxis(), GetDirection());
}
