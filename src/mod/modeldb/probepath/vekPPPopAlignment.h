/*
 * Adds one flag to the item base, which vekPPAlignmentStack reads: false steps back one level,
 * true returns to the base alignment at once.
 */
#pragma once
// Leaves one alignment level, or all of them.

#include "vekProbePathItem.h"

class vekPPPopAlignment : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPPopAlignment() = default;
    vekPPPopAlignment(const vekPPPopAlignment& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPPopAlignment(*this); }

    bool IsPopAll() const { return m_popAll; }
    void SetPopAll(bool value) { m_popAll = value; }

private:
    bool m_popAll{false};
};
