#pragma once
// Tool alignment: primary and secondary axes (zero: not set) and retain XYZ. ApplyToMove
// computes the head orientation of a move from them.

#include "vekProbePathItem.h"
#include "vekVector.h"

class vekMove;

class vekPPAlignTool : public vekProbePathItem
{
    VEK_PP_DECLARE_CLASS()
public:
    vekPPAlignTool() = default;
    vekPPAlignTool(const vekPPAlignTool& other) = default;

    vekProbePathItem* Clone() const override { return new vekPPAlignTool(*this); }

    const vekVector& GetPrimaryAxis() const { return m_primary; }
    void SetPrimaryAxis(const vekVector& axis) { m_primary = axis; }
    bool HasPrimaryAxis() const { return IsAxisSet(m_primary); }
    const vekVector& GetSecondaryAxis() const { return m_secondary; }
    void SetSecondaryAxis(const vekVector& axis) { m_secondary = axis; }
    bool HasSecondaryAxis() const { return IsAxisSet(m_secondary); }
    bool IsRetainXYZ() const { return m_retainXYZ; }
    void SetRetainXYZ(bool retain) { m_retainXYZ = retain; }

    // Solves the head angles for the probe direction (the primary axis reversed, or the
    // move's own) and the reference direction (the secondary axis, or the move's own) within
    // A 0..120 and B -180..180 (steps 7.5) and stores them in the move.
    void ApplyToMove(vekMove& move) const;

private:
    vekVector m_primary;
    vekVector m_secondary;
    bool m_retainXYZ = false;

    static bool IsAxisSet(const vekVector& axis);
};
