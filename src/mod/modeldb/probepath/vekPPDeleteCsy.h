/*
 * Adds no field to the item base, so the class itself is the whole message.
 */
#pragma once
// Marker: delete a coordinate system.

#include "vekProbePathItem.h"

class vekPPDeleteCsy : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPDeleteCsy() = default;
    vekPPDeleteCsy(const vekPPDeleteCsy& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPDeleteCsy(*this); }
};
