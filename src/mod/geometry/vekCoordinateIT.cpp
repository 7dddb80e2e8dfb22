/*
 * Supplies the counting and the current coordinate for walks whose stepping is left to derived
 * classes.
 */
#include "vekCoordinateIT.h"

namespace {
// The mode of a coordinate walk.
constexpr int COORDINATE_MODE = 16;
} // namespace

vekCoordinateIT::vekCoordinateIT() : vekIterator(static_cast<vekContainer*>(nullptr), COORDINATE_MODE)
{
}

vekCoordinateIT::~vekCoordinateIT() = default;

// Counting restarts the walk, so a caller in the middle of one loses its place.
int vekCoordinateIT::GetCount()
{
    Reset();
    int count = 0;
    while (Next())
        ++count;
    Reset();
    return count;
}

const vekCoordinate& vekCoordinateIT::GetCoordinate() const
{
    return m_coordinate;
}
