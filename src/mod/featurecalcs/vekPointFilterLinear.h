#pragma once
// Thins a stream of points to the corners of a polyline: a point is kept when the path turns
// away from the current line by more than the tolerance there. Each point's decision is
// reported when the following point arrives (the first on arrival, the last at Finish); a
// point that falls back along the line by no more than the tolerance is rejected on arrival.
// Works in constant memory and stack whatever the stream's length.
#include "vekCoordinate.h"
#include "vekPointFilter.h"
#include "vekVPoint.h"

class vekPointFilterLinear : public vekPointFilter
{
public:
    explicit vekPointFilterLinear(double tolerance);
    ~vekPointFilterLinear() override;

protected:
    void Process(const vekCoordinate& point, void* userValue) override;
    // Accepts the pending last point; a stream of one point reports it once only.
    void Flush() override;

private:
    double m_tolerance;
    void* m_lastUserValue = nullptr;
    bool m_pending = false;
    vekVPoint m_line{vekCoordinate(0.0, 0.0, 0.0), vekVector(0.0, 0.0, 0.0)};
    vekCoordinate m_lastPoint;
    bool m_firstPoint = true;
};
