/*
 * Ties the typed iterator to its collection: the current position goes straight to GetAt, which
 * does no bounds check.
 */
#include "vekCoordinateSystemIT.h"

#include "vekCoordinateSystemCO.h"

vekCoordinateSystemIT::vekCoordinateSystemIT(vekCoordinateSystemCO& collection, int mode)
    : vekTypedIT(&collection, mode)
{
}

vekCoordinateSystemIT::~vekCoordinateSystemIT() = default;

vekCoordinateSystem* vekCoordinateSystemIT::GetCoordinateSystem() const
{
    return GetCollection()->GetAt(GetPosition());
}
