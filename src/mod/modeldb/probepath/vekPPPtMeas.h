/*
 * Holds a point with its vector and a manual flag, both stored and handed back unchecked; no
 * Validate is overridden here.
 */
#pragma once
// One measured point: a point with its approach vector.

#include "vekProbePathItem.h"
#include "vekVPoint.h"

class vekPPPtMeas : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPPtMeas() = default;
    vekPPPtMeas(const vekPPPtMeas& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPPtMeas(*this); }

    const vekVPoint& GetVPoint() const { return m_vpoint; }
    void SetVPoint(const vekVPoint& value) { m_vpoint = value; }
    bool IsManual() const { return m_manual; }
    void SetManual(bool value) { m_manual = value; }

private:
    // A new item sits at the origin with a unit vector along +Z, so the vector is never zero by
    // default.
    vekVPoint m_vpoint{vekCoordinate(0.0, 0.0, 0.0), vekVector(0.0, 0.0, 1.0)};
    bool m_manual{false};
};
