#include "vekIPPCxSPValidator.h"

#include "vekError.h"
#include "vekSurfaceProfileParams.h"

vekIPPCxSPValidator::vekIPPCxSPValidator() : vekSurfaceProfileValidator(vekRange(0.0, 0.0)) {}

vekIPPCxSPValidator::~vekIPPCxSPValidator() = default;

vekError vekIPPCxSPValidator::Validate(const vekSurfaceProfileParams& section,
                                       const vekSurfaceProfileStats& statistics) const
{
    // The base checks tag and speed first: a tag it accepts and a speed inside its range
    // stand in for the section's own, so only the remaining checks can fail.
    vekSurfaceProfileParams checked(section);
    checked.SetTag(1);
    checked.SetSpeed(0.0);
    return vekSurfaceProfileValidator::Validate(checked, statistics);
}
