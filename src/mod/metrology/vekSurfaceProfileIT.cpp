/*
 * Hands out the section at a walk's current position, writable through Get or read-only through
 * Access.
 */
#include "vekSurfaceProfileIT.h"

#include "vekSurfaceProfileCO.h"

vekSurfaceProfileIT::vekSurfaceProfileIT(vekSurfaceProfileCO& profile, int mode) : vekTypedIT(&profile, mode)
{
}

vekSurfaceProfileIT::vekSurfaceProfileIT(const vekSurfaceProfileCO& profile) : vekTypedIT(&profile)
{
}

vekSurfaceProfileIT::~vekSurfaceProfileIT() = default;

vekSurfaceProfileSection* vekSurfaceProfileIT::Get() const
{
    vekSurfaceProfileCO* profile = GetCollection();
    // A read-only walk has no writable collection, so Get must allow for null here.
    return profile ? profile->GetAtRef(GetPosition()) : nullptr;
}

const vekSurfaceProfileSection* vekSurfaceProfileIT::Access() const
{
    return ItemAtPosition();
}
