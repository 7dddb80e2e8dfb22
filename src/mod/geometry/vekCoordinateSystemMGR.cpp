/*
 * Looks systems up by name through the inherited IndexOf, turning its negative answer into
 * NOT_FOUND.
 */
#include "vekCoordinateSystemMGR.h"

vekCoordinateSystemMGR::vekCoordinateSystemMGR() : vekCoordinateSystemCO(0)
{
}

vekCoordinateSystemMGR::~vekCoordinateSystemMGR() = default;

int vekCoordinateSystemMGR::Find(const vekString& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? NOT_FOUND : index;
}
