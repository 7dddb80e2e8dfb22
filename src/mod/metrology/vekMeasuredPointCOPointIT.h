#pragma once
// The touch points of a measured-point collection as a walk over coordinates. The count is
// taken when the walk is made: points added later are not visited.

#include "vekCoordinateIT.h"

class vekMeasuredPointCO;

class vekMeasuredPointCOPointIT : public vekCoordinateIT
{
public:
    explicit vekMeasuredPointCOPointIT(const vekMeasuredPointCO& collection);
    ~vekMeasuredPointCOPointIT() override;

    // Before the first point.
    int Reset() override;
    // The next point; false after the count taken at construction.
    bool Next() override;
    // The count taken at construction.
    int GetCount() override { return m_count; }
    // The touch point at the current index (the origin outside the walk).
    const vekCoordinate& GetCoordinate() const override;

private:
    const vekMeasuredPointCO* m_collection;
    int m_count;
    int m_index = -1;
};
