/*
 * Binds the typed iterator to a measured-point collection, with a mode chosen by the caller or
 * read-only, and hands out the current point as a pointer.
 */
#include "vekMeasuredPointIT.h"

#include "vekMeasuredPointCO.h"

vekMeasuredPointIT::vekMeasuredPointIT(vekMeasuredPointCO& collection, int mode)
    : vekTypedIT(&collection, mode)
{
}

vekMeasuredPointIT::vekMeasuredPointIT(const vekMeasuredPointCO& collection)
    : vekTypedIT(&collection)
{
}

vekMeasuredPointIT::~vekMeasuredPointIT() = default;

vekMeasuredPoint* vekMeasuredPointIT::GetPoint() const
{
    return ItemAtPosition();
}
