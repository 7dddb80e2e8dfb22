/*
 * Adds a manual flag to the item list, which holds the grouped items; Clone hands the caller a new
 * group.
 */
#pragma once
// A group of measurement items.

#include "vekProbePathItemList.h"

class vekPPSetMeas : public vekProbePathItemList
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPSetMeas() = default;
    vekPPSetMeas(const vekPPSetMeas& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPSetMeas(*this); }

    bool IsManual() const { return m_manual; }
    void SetManual(bool value) { m_manual = value; }

private:
    bool m_manual{false};
};
