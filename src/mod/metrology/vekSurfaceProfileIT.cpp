#include "vekSurfaceProfileIT.h"

#include "vekSurfaceProfileCO.h"

vekSurfaceProfileIT::vekSurfaceProfileIT(vekSurfaceProfileCO& profile, int mode) : vekIterator(&profile, mode)
{
}

vekSurfaceProfileIT::vekSurfaceProfileIT(const vekSurfaceProfileCO& profile) : vekIterator(&profile)
{
}

vekSurfaceProfileIT::~vekSurfaceProfileIT() = default;

vekSurfaceProfileSection* vekSurfaceProfileIT::Get() const
{
    auto* profile = static_cast<vekSurfaceProfileCO*>(GetContainer());
    return profile ? profile->GetAtRef(GetPosition()) : nullptr;
}

const vekSurfaceProfileSection* vekSurfaceProfileIT::Access() const
{
    const auto* profile = static_cast<const vekSurfaceProfileCO*>(GetConstContainer());
    return profile ? profile->GetAt(GetPosition()) : nullptr;
}
