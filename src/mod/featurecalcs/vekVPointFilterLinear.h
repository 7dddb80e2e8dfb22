#pragma once
// Maps the target points of a nominal scan profile onto a measured path while the measured
// points arrive: for each profile point in turn it follows the path until the weighted
// distance to the path starts to grow, emits the nearest point found, and goes on with the
// next profile point from the segment where that one lay. At Finish the profile points not
// yet reached get the nearest point of the last segment. Constant memory and stack per point.
#include "vekVPoint.h"
#include "vekVPointFilter.h"
#include <memory>

class vekVPointCO;

class vekVPointFilterLinear : public vekVPointFilter
{
public:
    // The profile's target points, read on every call; the caller keeps them alive.
    explicit vekVPointFilterLinear(const vekVPointCO& profile);
    ~vekVPointFilterLinear() override;

protected:
    void Process(const vekVPoint& point) override;
    // Emits the pending point and the rest of the profile, then is ready for a new pass.
    void Flush() override;

private:
    const vekVPointCO& m_profile;
    vekVPoint m_previous;
    vekVPoint m_segmentStart;
    std::unique_ptr<vekVPoint> m_best;
    int m_index = 0;
    bool m_first = true;
    double m_bestDistance = 1e9;
};
