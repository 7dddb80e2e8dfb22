/*
 * Decides whether a section may be added to a cross-section profile, stopping at the first rule it
 * breaks. The base checks run first, then the plane test against the reference section, then the
 * anchor counts, so the order decides which error is reported.
 */
#include "vekCrossSectionSurfaceProfileValidator.h"

#include "vekCoordinate.h"
#include "vekError.h"
#include "vekIPPUtilsError.h"
#include "vekSurfaceProfileParams.h"
#include "vekSurfaceProfileStats.h"

#include <cmath>

vekCrossSectionSurfaceProfileValidator::vekCrossSectionSurfaceProfileValidator(const vekRange& speedRange,
                                                                               const vekVector& planeNormal)
    : vekSurfaceProfileValidator(speedRange), m_planeNormal(planeNormal)
{
}

vekCrossSectionSurfaceProfileValidator::~vekCrossSectionSurfaceProfileValidator() = default;

bool vekCrossSectionSurfaceProfileValidator::IsValidTag(int tag) const
{
    return tag == 1 || tag == -1 || tag == 2 || tag == 3;
}

vekError vekCrossSectionSurfaceProfileValidator::Validate(const vekSurfaceProfileParams& section,
                                                          const vekSurfaceProfileStats& statistics) const
{
    vekError error = vekSurfaceProfileValidator::Validate(section, statistics);
    if (!error.IsOk())
        return error;
    if (const vekSurfaceProfileParams* reference = GetReference())
    {
        // Without a normal there is no plane, and every point would seem to lie in it.
        if (!HasNormal(m_planeNormal.GetI(), m_planeNormal.GetJ(), m_planeNormal.GetK()))
            return NoNormal("Cross Section Plane", m_planeNormal.GetI(), m_planeNormal.GetJ(), m_planeNormal.GetK());
        // A local copy, because the projection works on the point itself. With the reference at z
        // 5 and normal (0, 0, 1), a point at z 5.000000002 is 2e-9 away and is refused.
        vekCoordinate point(section.GetX(), section.GetY(), section.GetZ());
        const double distance =
            point.ProjectOntoPlane(vekCoordinate(reference->GetX(), reference->GetY(), reference->GetZ()), m_planeNormal);
        // A point that is not finite lies in no plane.
        if (!(std::fabs(distance) <= 1e-9))
            return vekError(vekIPPUTILS_OUT_OF_PLANE);
    }
    const int rotational = statistics.GetRotationalCount();
    // With a rotational count of 3, a section with tag 2 gets this error, while one with tag 1
    // passes on to the next check and gets the other.
    if (section.GetTag() == 2 && rotational % 2 != 0)
        return vekError(vekIPPUTILS_TRANSLATION_IN_ROTATION);
    if (rotational > 1)
        return vekError(vekIPPUTILS_TOO_MANY_ROTATIONAL);
    // The count excludes this section, so the first translational anchor passes and whatever
    // section follows it is refused.
    if (statistics.GetTranslationalCount() > 0)
        return vekError(vekIPPUTILS_TOO_MANY_TRANSLATIONAL);
    return vekError();
}
