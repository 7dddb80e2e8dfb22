#pragma once
// A growable array of gauge points: room for 8 at first, doubled whenever it is full.

#include "vekContainer.h"
#include "vekGaugePoint.h"

#include <memory>

class vekGaugePointCO : public vekContainer
{
public:
    vekGaugePointCO();
    ~vekGaugePointCO() override;
    // Copies the point into the next cell, growing first when full; true.
    virtual bool Add(const vekGaugePoint& point);
    // Doubles the room when the count has reached it.
    void Expand() override;
    // The cell at the index; null outside 0 to count - 1.
    vekGaugePoint* GetAt(int index);
    const vekGaugePoint* GetAt(int index) const;

private:
    std::unique_ptr<vekGaugePoint[]> m_points;
    int m_room;
};
