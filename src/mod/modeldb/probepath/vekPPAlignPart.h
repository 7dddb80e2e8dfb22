/*
 * Adds no data of its own: origin, axes and their validation are inherited from vekPPCoordSys.
 */
#pragma once
// A part alignment.

#include "vekPPCoordSys.h"

class vekPPAlignPart : public vekPPCoordSys
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPAlignPart() = default;
    vekPPAlignPart(const vekPPAlignPart& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPAlignPart(*this); }
};
