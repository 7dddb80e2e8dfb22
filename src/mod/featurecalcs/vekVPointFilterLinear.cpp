/*
 * Matches profile points in order to a path that is still arriving, keeping only its last two
 * points and the best candidate for the current profile point. A best found on the newest segment
 * waits for the next measured point, because the path may still come closer.
 */
#include "vekVPointFilterLinear.h"

#include "vekMaths.h"
#include "vekVPointCO.h"
#include "vekVPointCalcLinear.h"

vekVPointFilterLinear::vekVPointFilterLinear(const vekVPointCO& profile) : m_profile(profile) {}

vekVPointFilterLinear::~vekVPointFilterLinear() = default;

void vekVPointFilterLinear::Process(const vekVPoint& point)
{
    if (m_first)
    {
        m_segmentStart = point;
        m_previous = point;
        m_first = false;
        return;
    }
    // The path so far that matters: the segment holding the current best (0) and the new one (1).
    const vekVPoint* path[3] = {&m_segmentStart, &m_previous, &point};
    int bestSegment = 0;
    // The waiting best was found on what is now segment 0, so only the new segment needs testing.
    // A following profile point starts again at segment 0.
    int segment = 1;
    while (segment <= 1 && m_index < m_profile.GetCount())
    {
        const vekVPoint& target = m_profile.Get(m_index);
        vekVPoint candidate;
        double d = vekMaths::NearestOnSegment(target, *path[segment], *path[segment + 1], candidate);
        d *= vekVPointCalcLinear::DirectionWeight(target.GetVector(), target.GetPoint(), candidate.GetPoint());
        // An equal distance counts as moving away, so the earlier candidate is emitted.
        if (m_bestDistance > d)
        {
            m_best = std::make_unique<vekVPoint>(candidate);
            m_bestDistance = d;
            bestSegment = segment;
            ++segment;
        }
        else
        {
            // Moving away: the best is final; the next profile point starts where it lay.
            if (m_best)
                Emit(*m_best);
            m_best.reset();
            m_bestDistance = 1e9;
            ++m_index;
            segment = bestSegment;
        }
    }
    // The newest segment becomes segment 0 of the next call, which is where a waiting best lies.
    m_segmentStart = m_previous;
    m_previous = point;
}

void vekVPointFilterLinear::Flush()
{
    if (m_best)
    {
        Emit(*m_best);
        // The profile point just emitted is done; without this step the loop below would emit it
        // twice.
        ++m_index;
    }
    for (; m_index < m_profile.GetCount(); ++m_index)
    {
        vekVPoint nearest;
        // No more path will come, so the plain nearest point is taken, without the direction
        // weight.
        vekMaths::NearestOnSegment(m_profile.Get(m_index), m_segmentStart, m_previous, nearest);
        Emit(nearest);
    }
    m_best.reset();
    m_index = 0;
    m_first = true;
    m_bestDistance = 1e9;
}
