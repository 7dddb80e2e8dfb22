/*
 * Carries no data beyond the item base; its class alone tells a walk what is meant.
 */
#pragma once
// Marker: change the tool.

#include "vekProbePathItem.h"

class vekPPChangeTool : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPChangeTool() = default;
    vekPPChangeTool(const vekPPChangeTool& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPChangeTool(*this); }
};
