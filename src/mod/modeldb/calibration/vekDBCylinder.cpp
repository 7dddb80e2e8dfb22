/*
 * Decides when the measured cylinder is drawn and writes its properties; box, menu and command
 * handling come from vekDBMeasuredShape, where the true passed here switches on the properties
 * menu.
 */
#include "vekDBCylinder.h"

#include "vekDBTypeTable.h"
#include "vekDataSaver.h"

#include <cmath>

vekDBCylinder::vekDBCylinder(const vekString& name, vekTree* parent)
    : vekDBMeasuredShape(name, vekDBTYPE_CYLINDER, parent, true)
{
}

vekDBCylinder::~vekDBCylinder() = default;

bool vekDBCylinder::IsVisible() const
{
    // The radius is compared without its sign: -5 passes, 1e-10 does not.
    return GetAxis().IsValid() && std::fabs(GetRadius()) > 1e-9 && IsParentDrawable() && IsSelected();
}

void vekDBCylinder::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Type", "Cylinder");
    WriteDisplayChildren(saver);
    saver.WriteDouble("Radius", GetRadius());
    saver.WriteDouble("DistanceToTop", GetDistanceToTop());
    saver.WriteDouble("DistanceToBot", GetDistanceToBottom());
    WritePlacement(saver, GetCenter(), GetAxis(), GetDirection());
}
