/*
 * Supplies fallbacks: a default box whatever the system, and an ignored hint.
 */
#include "vekFeature.h"

#include "vekBox.h"

vekFeature::~vekFeature() = default;

vekBox& vekFeature::GetBoundingBox(vekBox& box, const vekCoordinateSystem&) const
{
    box = vekBox();
    return box;
}

void vekFeature::SetHint(void*)
{
}
