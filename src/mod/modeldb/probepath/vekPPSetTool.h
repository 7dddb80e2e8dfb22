/*
 * Carries no data beyond the item base: its place in the path is its meaning.
 */
#pragma once
// Marker: set the tool.

#include "vekProbePathItem.h"

class vekPPSetTool : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPSetTool() = default;
    vekPPSetTool(const vekPPSetTool& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPSetTool(*this); }
};
