/*
 * Answers the point at the walk's position by reference, so edits reach the collection.
 */
#include "vekVPointIT.h"

#include "vekVPointCO.h"

vekVPointIT::vekVPointIT(vekVPointCO& collection, int mode) : vekTypedIT(&collection, mode)
{
}

vekVPointIT::~vekVPointIT() = default;

vekVPoint& vekVPointIT::GetVPoint() const
{
    return GetCollection()->Get(GetPosition());
}
