#include "vekHeadAngleIT.h"

#include "vekHeadAngle.h"
#include "vekHeadAngleCO.h"

vekHeadAngleIT::vekHeadAngleIT(vekHeadAngleCO& collection)
    : vekIterator(&collection)
{
}

vekHeadAngle& vekHeadAngleIT::GetHeadAngle() const
{
    return static_cast<vekHeadAngleCO*>(GetContainer())->GetAt(GetPosition());
}
