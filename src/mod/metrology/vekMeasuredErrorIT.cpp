/*
 * Binds the typed iterator to a measured-error collection, with a mode chosen by the caller or
 * read-only, and hands out the current item as a pointer.
 */
#include "vekMeasuredErrorIT.h"

#include "vekMeasuredErrorCO.h"

vekMeasuredErrorIT::vekMeasuredErrorIT(vekMeasuredErrorCO& collection, int mode)
    : vekTypedIT(&collection, mode)
{
}

vekMeasuredErrorIT::vekMeasuredErrorIT(const vekMeasuredErrorCO& collection)
    : vekTypedIT(&collection)
{
}

vekMeasuredErrorIT::~vekMeasuredErrorIT() = default;

vekMeasuredError* vekMeasuredErrorIT::GetError() const
{
    return ItemAtPosition();
}
