/*
 * Decides whether a requested scan section can be used, and words the reason when it cannot.
 * Validate tests the tag, the speed, the pitch and then the three vectors, and leaves at the first
 * failure with an error code and a hint that quotes the values. The reference section is only
 * stored here; Validate does not look at it.
 */
#include "vekSurfaceProfileValidator.h"

#include "vekError.h"
#include "vekIPPNumber.h"
#include "vekIPPUtilsError.h"
#include "vekString.h"
#include "vekSurfaceProfileParams.h"
#include "vekVector.h"

#include <cmath>

vekSurfaceProfileValidator::vekSurfaceProfileValidator(const vekRange& speedRange) : m_speedRange(speedRange)
{
}

vekSurfaceProfileValidator::~vekSurfaceProfileValidator() = default;

bool vekSurfaceProfileValidator::IsValidTag(int tag) const
{
    return tag == 1 || tag == -1;
}

void vekSurfaceProfileValidator::SetReference(const vekSurfaceProfileParams& section)
{
    // The copy is made before the old reference is released, so passing the current reference back
    // in works. Pointers obtained earlier from GetReference become invalid.
    m_reference = std::make_unique<vekSurfaceProfileParams>(section);
}

vekError vekSurfaceProfileValidator::Validate(const vekSurfaceProfileParams& section,
                                              const vekSurfaceProfileStats& /*statistics*/) const
{
    vekString hint;
    // Asked through the virtual function, so a derived validator can accept other tags and keep
    // the remaining checks.
    if (!IsValidTag(section.GetTag()))
    {
        hint.Format("Invalid tag \"%d\", must be +1 or -1", section.GetTag());
        return vekError(vekIPPUTILS_INVALID_TAG, hint);
    }
    // NaN lies inside no range.
    if (!m_speedRange.IsInsideOrOn(section.GetSpeed()))
    {
        hint = "Speed out of range of ScanPar.KSpeed (";
        AppendHintNumber(hint, section.GetSpeed());
        hint += ")";
        return vekError(vekIPPUTILS_SPEED_OUT_OF_RANGE, hint);
    }
    // The negated comparison also catches NaN, which compares false with everything; infinity
    // would pass it and needs the second test.
    if (!(section.GetStepW() > 1e-9) || !std::isfinite(section.GetStepW()))
    {
        hint = "Point pitch too low (";
        AppendHintNumber(hint, section.GetStepW());
        hint += ")";
        return vekError(vekIPPUTILS_PITCH_TOO_LOW, hint);
    }
    if (!HasNormal(section.GetI(), section.GetJ(), section.GetK()))
        return NoNormal("Surface Vector", section.GetI(), section.GetJ(), section.GetK());
    if (!HasNormal(section.GetPrimaryI(), section.GetPrimaryJ(), section.GetPrimaryK()))
        return NoNormal("Primary Alignment", section.GetPrimaryI(), section.GetPrimaryJ(), section.GetPrimaryK());
    if (!HasNormal(section.GetSecondaryI(), section.GetSecondaryJ(), section.GetSecondaryK()))
        return NoNormal("Secondary Alignment", section.GetSecondaryI(), section.GetSecondaryJ(), section.GetSecondaryK());
    return vekError();
}

bool vekSurfaceProfileValidator::HasNormal(double i, double j, double k)
{
    if (!std::isfinite(i) || !std::isfinite(j) || !std::isfinite(k))
        return false;
    vekVector vector(i, j, k);
    // Normalises a local copy for the result alone; the section keeps its vector as given.
    return vector.Normalise();
}

vekError vekSurfaceProfileValidator::NoNormal(const char* what, double i, double j, double k)
{
    vekString hint(what);
    hint += " has no normal (";
    AppendHintNumber(hint, i);
    hint += ",";
    AppendHintNumber(hint, j);
    hint += ",";
    AppendHintNumber(hint, k);
    hint += ")";
    return vekError(vekIPPUTILS_INVALID_VECTOR, hint);
}

void vekSurfaceProfileValidator::AppendHintNumber(vekString& hint, double value)
{
    // NaN has to be asked for first: it is not below 0.0 either and would otherwise read "inf".
    if (!vekIPPNumber::Append(hint, value, 2))
        hint += std::isnan(value) ? "nan" : (value < 0.0 ? "-inf" : "inf");
}
