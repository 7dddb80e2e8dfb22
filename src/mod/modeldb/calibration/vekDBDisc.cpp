/*
 * Decides when the measured disc is drawn and writes its properties; the false passed to
 * vekDBMeasuredShape keeps the tree's inherited menu and command handling.
 */
#include "vekDBDisc.h"

#include "vekDBTypeTable.h"
#include "vekDataSaver.h"

vekDBDisc::vekDBDisc(const vekString& name, vekTree* parent)
    : vekDBMeasuredShape(name, vekDBTYPE_DISC, parent, false)
{
}

vekDBDisc::~vekDBDisc() = default;

bool vekDBDisc::IsVisible() const
{
    // Radius and axis are not tested, so even a zero radius can answer true.
    return IsParentDrawable();
}

void vekDBDisc::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Type", "Disc");
    WriteDisplayChildren(saver);
    saver.WriteDouble("InnerRadius", GetInnerRadius());
    saver.WriteDouble("Radius", GetRadius());
    WritePlacement(saver, GetCenter(), GetAxis(), GetDirection());
}
