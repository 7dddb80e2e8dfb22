#pragma once
// A coordinate walk over a list of points, the way measured data hands its points to the
// fits; for the fit tests and the fit benchmark. The list must outlive the walk.

#include "vekCoordinateIT.h"

#include <vector>

class vekUTestPointWalk : public vekCoordinateIT
{
public:
    explicit vekUTestPointWalk(const std::vector<vekCoordinate>& points) : m_points(points) {}

    int Reset() override
    {
        m_index = -1;
        return static_cast<int>(m_points.size());
    }
    bool Next() override
    {
        if (++m_index >= static_cast<int>(m_points.size()))
            return false;
        SetCoordinate(m_points[static_cast<size_t>(m_index)]);
        return true;
    }

private:
    const std::vector<vekCoordinate>& m_points;
    int m_index = -1;
};
