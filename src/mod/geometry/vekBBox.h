#pragma once
// An axis-aligned bounding box that grows point by point and can be inflated or deflated.
// An empty box has the minimum corner (1e9, 1e9, 1e9) and the maximum corner
// (-1e9, -1e9, -1e9); it counts as valid once the minimum's X lies below 1e9.

#include "vekCoordinate.h"

class vekCoordinateSystem;

class vekBBox
{
public:
    // An empty box.
    vekBBox();
    vekBBox(const vekBBox& other) = default;
    vekBBox& operator=(const vekBBox& other) = default;
    virtual ~vekBBox();

    // Empty again.
    void Reset();
    void Assign(const vekBBox& other) { *this = other; }
    bool IsValid() const { return m_min.GetX() < EMPTY_LIMIT; }

    const vekCoordinate& GetMin() const { return m_min; }
    const vekCoordinate& GetMax() const { return m_max; }

    // An empty box becomes the point; otherwise each axis grows to take it in.
    void AddPoint(const vekCoordinate& point);
    // Takes in all eight corners of the box from low to high, each placed by the system
    // (PointFromCsy), so a turned system gives the box that holds the turned box.
    void AddPlacedBox(const vekCoordinateSystem& system, const vekCoordinate& low, const vekCoordinate& high);
    // Moves the minimum corner by -offset and the maximum by +offset on each axis (a
    // negative offset deflates); an axis whose corners cross over has them swapped.
    // Nothing on an empty box.
    void Inflate(const vekCoordinate& offset);

private:
    static constexpr double EMPTY_LIMIT = 1e9;

    vekCoordinate m_min;
    vekCoordinate m_max;
};
