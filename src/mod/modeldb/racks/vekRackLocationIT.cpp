/*
 * Turns the position kept by the base iterator into a rack location; GetAt's index check ends the
 * walk with null.
 */
#include "vekRackLocationIT.h"

#include "vekRackLocationCO.h"

vekRackLocationIT::vekRackLocationIT(vekRackLocationCO* locations, int mode) : vekIterator(locations, mode)
{
}

vekRackLocationIT::~vekRackLocationIT() = default;

vekRackLocation* vekRackLocationIT::GetCurrent() const
{
    const auto* locations = static_cast<const vekRackLocationCO*>(GetConstContainer());
    return locations != nullptr ? locations->GetAt(GetPosition()) : nullptr;
}
