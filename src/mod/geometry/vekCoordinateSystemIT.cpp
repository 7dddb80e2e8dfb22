#include "vekCoordinateSystemIT.h"

#include "vekCoordinateSystemCO.h"

vekCoordinateSystemIT::vekCoordinateSystemIT(vekCoordinateSystemCO& collection, int mode)
    : vekIterator(&collection, mode)
{
}

vekCoordinateSystemIT::~vekCoordinateSystemIT() = default;

vekCoordinateSystem* vekCoordinateSystemIT::GetCoordinateSystem() const
{
    return static_cast<vekCoordinateSystemCO*>(GetContainer())->GetAt(GetPosition());
}
