#pragma once
// The check of each point of a curve scan's Data(): the comparator passes any scan speed
// (the speed is the server's business) and leaves the tags to the curve command, which
// refuses tags other than 1 and -1 itself; the point pitch and the three vectors are
// checked as for every surface profile, so a point that cannot be scanned is refused.

#include "vekSurfaceProfileValidator.h"

class vekIPPCxSPValidator : public vekSurfaceProfileValidator
{
public:
    vekIPPCxSPValidator();
    ~vekIPPCxSPValidator() override;

    // The base's pitch and vector checks; tag and speed are not checked here.
    vekError Validate(const vekSurfaceProfileParams& section, const vekSurfaceProfileStats& statistics) const override;
};
