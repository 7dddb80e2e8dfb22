/*
 * Differs from its base only in its class; the system's data and checks are those of
 * vekPPCoordSys.
 */
#pragma once
// A coordinate system to create.

#include "vekPPCoordSys.h"

class vekPPCreateCsy : public vekPPCoordSys
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPCreateCsy() = default;
    vekPPCreateCsy(const vekPPCreateCsy& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPCreateCsy(*this); }
};
