/*
 * Grows an axis-aligned box from points: the first point after a reset becomes both corners, and
 * later ones push the corners outwards.
 */
#include "vekBBox.h"

#include "vekCoordinateSystem.h"

#include <utility>

vekBBox::vekBBox()
{
    Reset();
}

vekBBox::~vekBBox() = default;

void vekBBox::Reset()
{
    m_min.Set(EMPTY_LIMIT, EMPTY_LIMIT, EMPTY_LIMIT);
    m_max.Set(-EMPTY_LIMIT, -EMPTY_LIMIT, -EMPTY_LIMIT);
}

void vekBBox::AddPlacedBox(const vekCoordinateSystem& system, const vekCoordinate& low, const vekCoordinate& high)
{
    // The bits of corner pick low or high for X, Y and Z: corner 5 is high X, low Y, high Z.
    for (int corner = 0; corner < 8; ++corner)
    {
        vekCoordinate point((corner & 1) ? high.GetX() : low.GetX(), (corner & 2) ? high.GetY() : low.GetY(),
                            (corner & 4) ? high.GetZ() : low.GetZ());
        system.PointFromCsy(point);
        AddPoint(point);
    }
}

void vekBBox::AddPoint(const vekCoordinate& point)
{
    if (!IsValid())
    {
        m_min.SetFrom(point);
        m_max.SetFrom(point);
        return;
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        if (m_min[axis] > point[axis])
            m_min[axis] = point[axis];
        else if (m_max[axis] < point[axis])
            m_max[axis] = point[axis];
    }
}

void vekBBox::Inflate(const vekCoordinate& offset)
{
    if (!IsValid())
        return;
    m_min.Subtract(offset);
    m_max.Add(offset);
    // Deflating an axis from 0 to 4 by 3 gives 3 and 1, swapped to 1 and 3, which keeps the
    // minimum below the maximum as AddPoint expects.
    for (int axis = 0; axis < 3; ++axis)
    {
        if (m_max[axis] < m_min[axis])
            std::swap(m_min[axis], m_max[axis]);
    }
}
