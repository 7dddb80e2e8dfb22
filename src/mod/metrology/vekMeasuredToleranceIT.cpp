/*
 * Walks tolerance pairs by position; inside the collection the reference is to the held cell, so a
 * change through it reaches the collection.
 */
#include "vekMeasuredToleranceIT.h"

#include "vekMeasuredToleranceCO.h"

vekMeasuredToleranceIT::vekMeasuredToleranceIT(vekMeasuredToleranceCO& collection, int mode)
    : vekTypedIT(&collection, mode)
{
}

vekMeasuredToleranceIT::~vekMeasuredToleranceIT() = default;

vekMeasuredTolerance& vekMeasuredToleranceIT::GetTolerance() const
{
    return GetCollection()->GetAt(GetPosition());
}
