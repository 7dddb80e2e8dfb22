/*
 * Binds the typed iterator to one collection and resolves its current position to a head angle
 * inside that collection.
 */
#include "vekHeadAngleIT.h"

#include "vekHeadAngle.h"
#include "vekHeadAngleCO.h"

vekHeadAngleIT::vekHeadAngleIT(vekHeadAngleCO& collection)
    : vekTypedIT(&collection)
{
}

vekHeadAngle& vekHeadAngleIT::GetHeadAngle() const
{
    return GetCollection()->GetAt(GetPosition());
}
