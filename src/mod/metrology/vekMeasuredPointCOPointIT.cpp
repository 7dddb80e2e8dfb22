/*
 * Steps an index over the touch points of a collection that it only points to, so the collection
 * must outlive the walk. Next must be called before the first coordinate is read.
 */
#include "vekMeasuredPointCOPointIT.h"

#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"

vekMeasuredPointCOPointIT::vekMeasuredPointCOPointIT(const vekMeasuredPointCO& collection)
    : m_collection(&collection), m_count(collection.GetCount())
{
}

vekMeasuredPointCOPointIT::~vekMeasuredPointCOPointIT() = default;

int vekMeasuredPointCOPointIT::Reset()
{
    m_index = -1;
    return m_count;
}

bool vekMeasuredPointCOPointIT::Next()
{
    ++m_index;
    return m_index < m_count;
}

const vekCoordinate& vekMeasuredPointCOPointIT::GetCoordinate() const
{
    // Before the first Next the index is -1 and still goes to GetAt; a null from there falls back
    // to the base class's coordinate.
    const vekMeasuredPoint* point = m_index < m_count ? m_collection->GetAt(m_index) : nullptr;
    return point ? point->GetTouchPointConst() : vekCoordinateIT::GetCoordinate();
}
