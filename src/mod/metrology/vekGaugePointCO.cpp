#include "vekGaugePointCO.h"

namespace {
constexpr int INITIAL_ROOM = 8;
}

vekGaugePointCO::vekGaugePointCO() : vekContainer(INITIAL_ROOM), m_points(std::make_unique<vekGaugePoint[]>(INITIAL_ROOM)), m_room(INITIAL_ROOM)
{
}

vekGaugePointCO::~vekGaugePointCO() = default;

bool vekGaugePointCO::Add(const vekGaugePoint& point)
{
    // A copy first: the point may be one of this array's cells, which Expand replaces.
    const vekGaugePoint copy(point);
    Expand();
    m_points[static_cast<size_t>(m_count)] = copy;
    ++m_count;
    return true;
}

void vekGaugePointCO::Expand()
{
    // The array's own size is kept apart from the container's maximum, which any caller may
    // set: a cell is never written beyond the array.
    if (m_count < m_maxSize && m_count < m_room)
        return;
    const int room = (m_count > 0 ? m_count : 1) * 2;
    auto points = std::make_unique<vekGaugePoint[]>(static_cast<size_t>(room));
    for (int i = 0; i < m_count; ++i)
        points[static_cast<size_t>(i)] = m_points[static_cast<size_t>(i)];
    m_points = std::move(points);
    m_maxSize = room;
    m_room = room;
}

vekGaugePoint* vekGaugePointCO::GetAt(int index)
{
    return index >= 0 && index < m_count ? &m_points[static_cast<size_t>(index)] : nullptr;
}

const vekGaugePoint* vekGaugePointCO::GetAt(int index) const
{
    return index >= 0 && index < m_count ? &m_points[static_cast<size_t>(index)] : nullptr;
}
