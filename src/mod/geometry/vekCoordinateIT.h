#pragma once
// Abstract walk over coordinates: the measured-data collections provide Reset and Next and
// set the current coordinate at each step.

#include "vekCoordinate.h"
#include "vekIterator.h"

class vekCoordinateIT : public vekIterator
{
public:
    // No container; mode 16.
    vekCoordinateIT();
    ~vekCoordinateIT() override;

    int Reset() override = 0;
    bool Next() override = 0;

    // Resets, counts the successful steps, resets again and answers the count.
    virtual int GetCount();
    virtual const vekCoordinate& GetCoordinate() const;
    void SetCoordinate(const vekCoordinate& coordinate) { m_coordinate = coordinate; }

private:
    vekCoordinate m_coordinate;
};
