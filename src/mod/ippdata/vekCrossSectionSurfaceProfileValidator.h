#pragma once
// Checks one section of a cross-section surface-profile scan: the checks of the base (with
// anchors as valid tags), then, in this order:
//   with a reference section: the point within 1e-9 of the plane through the reference
//   point with the plane normal                             vekIPPUTILS_OUT_OF_PLANE
//   a translational anchor (tag 2) while the rotational-anchor count is odd
//                                                           vekIPPUTILS_TRANSLATION_IN_ROTATION
//   a rotational-anchor count above 1                       vekIPPUTILS_TOO_MANY_ROTATIONAL
//   a translational-anchor count above 0                    vekIPPUTILS_TOO_MANY_TRANSLATIONAL
// The counts are those of the profile before this section is added; they are only read.

#include "vekSurfaceProfileValidator.h"
#include "vekVector.h"

class vekCrossSectionSurfaceProfileValidator : public vekSurfaceProfileValidator
{
public:
    // The normal need not be of unit length.
    vekCrossSectionSurfaceProfileValidator(const vekRange& speedRange, const vekVector& planeNormal);
    ~vekCrossSectionSurfaceProfileValidator() override;

    vekError Validate(const vekSurfaceProfileParams& section, const vekSurfaceProfileStats& statistics) const override;
    // +1, -1, 2 (translational anchor) or 3 (rotational anchor).
    bool IsValidTag(int tag) const override;

    const vekVector& GetPlaneNormal() const { return m_planeNormal; }

private:
    vekVector m_planeNormal;
};
