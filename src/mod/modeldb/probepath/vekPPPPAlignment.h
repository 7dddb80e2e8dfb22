#pragma once
// An alignment for the alignment stack: incremental ones nest in the active alignment,
// others replace the base alignment.

#include "vekPPCoordSys.h"

class vekPPPPAlignment : public vekPPCoordSys
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPPPAlignment() = default;
    vekPPPPAlignment(const vekPPPPAlignment& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPPPAlignment(*this); }

    bool IsIncremental() const { return m_incremental; }
    void SetIncremental(bool incremental) { m_incremental = incremental; }

private:
    bool m_incremental = false;
};
