#include "vekVPointIT.h"

#include "vekVPointCO.h"

vekVPointIT::vekVPointIT(vekVPointCO& collection, int mode) : vekIterator(&collection, mode)
{
}

vekVPointIT::~vekVPointIT() = default;

vekVPoint& vekVPointIT::GetVPoint() const
{
    return static_cast<vekVPointCO*>(GetContainer())->Get(GetPosition());
}
