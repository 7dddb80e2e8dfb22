#pragma once
// Walks the sections of a surface profile, over the writable or the read-only collection.

#include "vekTypedIT.h"

class vekSurfaceProfileCO;
class vekSurfaceProfileSection;

class vekSurfaceProfileIT : public vekTypedIT<vekSurfaceProfileCO>
{
public:
    vekSurfaceProfileIT(vekSurfaceProfileCO& profile, int mode = PLAIN);
    // A read-only walk.
    explicit vekSurfaceProfileIT(const vekSurfaceProfileCO& profile);
    ~vekSurfaceProfileIT() override;

    // The section at the current position; null outside the profile and in a read-only
    // walk.
    vekSurfaceProfileSection* Get() const;
    // The same section through the read-only collection.
    const vekSurfaceProfileSection* Access() const;
};
