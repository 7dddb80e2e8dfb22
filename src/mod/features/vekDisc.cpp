/*
 * Adds an inner radius to an arc and carries it through copying. The bounding box follows the
 * outer circle alone, so the inner radius has no effect on it.
 */
#include "vekDisc.h"

#include "vekBox.h"

vekDisc::vekDisc() = default;

vekDisc::vekDisc(const vekDisc& other) : vekArc(other), m_innerRadius(other.m_innerRadius)
{
}

vekDisc& vekDisc::operator=(const vekDisc& other)
{
    if (this == &other)
        return *this;
    m_innerRadius = other.m_innerRadius;
    Copy(other);
    return *this;
}

vekDisc::~vekDisc() = default;

vekBox& vekDisc::GetBoundingBox(vekBox& box, const vekCoordinateSystem& system) const
{
    box = vekBox(0.0, 2.0 * GetRadius(), 2.0 * GetRadius(), GetCenter(), GetAxis(), GetDirection());
    box.TransformFromCsy(system);
    return box;
}
