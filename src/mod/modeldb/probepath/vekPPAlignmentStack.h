#pragma once
// Follows the PPAlignment and PopAlignment items of a walk and keeps the combined system of
// the active alignments: entry 0 is the base alignment, entries 1 to 9 nest inside it, each
// in the frame of the one below. Positions and directions given in the active alignment
// convert into the base frame.

#include "vekCoordinateSystem.h"

class vekProbePathItem;
class vekCoordinate;
class vekVector;
class vekVPoint;

class vekPPAlignmentStack
{
public:
    static constexpr int s_entryCount = 10;

    // Ten default entries, level 0: conversions leave values unchanged.
    vekPPAlignmentStack() = default;
    vekPPAlignmentStack(const vekPPAlignmentStack& other) = default;
    vekPPAlignmentStack& operator=(const vekPPAlignmentStack& other) = default;
    virtual ~vekPPAlignmentStack() = default;

    // A PopAlignment leaves one level (all with pop all); a PPAlignment nests one level
    // (incremental, at most level 9, which a further one overwrites) or replaces the base.
    // Other items change nothing. Returns the combined system.
    const vekCoordinateSystem& Update(const vekProbePathItem& item);
    const vekCoordinateSystem& GetCombinedSystem() const { return m_combined; }
    int GetLevel() const { return m_level; }
    // Back to the state of a new stack.
    void Reset() { *this = vekPPAlignmentStack(); }

    void PointToBase(vekCoordinate& point) const { m_combined.PointFromCsy(point); }
    void VectorToBase(vekVector& vector) const { m_combined.VectorFromCsy(vector); }
    void VPointToBase(vekVPoint& vpoint) const { m_combined.VPointFromCsy(vpoint); }

private:
    vekCoordinateSystem m_entries[s_entryCount];
    int m_level = 0;
    vekCoordinateSystem m_combined;

    void Rebuild();
};
