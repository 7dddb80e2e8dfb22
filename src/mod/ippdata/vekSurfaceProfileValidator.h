#pragma once
// Checks one requested section of a surface-profile scan before it is converted and added to
// the profile. The checks run in this order and the first failure is the result:
//   tag (IsValidTag; here +1 or -1)                     vekIPPUTILS_INVALID_TAG
//   speed inside the speed range, ends included (1e-9)   vekIPPUTILS_SPEED_OUT_OF_RANGE
//   point pitch (StepW) above 1e-9                       vekIPPUTILS_PITCH_TOO_LOW
//   surface vector, primary alignment, secondary alignment:
//   each finite and longer than 1e-9                     vekIPPUTILS_INVALID_VECTOR
// The hints carry the offending values with two decimals and "." whatever the language,
// since they may end up in an I++ error line.
//
// This validator does not read the statistics: sections on or off the surface (the only
// tags it accepts) are never limited by how many anchors the profile holds. The
// cross-section validator reads them for its anchor rules.
//
// The reference section (the first section of the profile, set by the parser) is kept as a
// copy; the cross-section validator keeps every later section in its plane.

#include "vekRange.h"

#include <memory>

class vekError;
class vekString;
class vekSurfaceProfileParams;
class vekSurfaceProfileStats;

class vekSurfaceProfileValidator
{
public:
    // The allowed scan speeds (the server's ScanPar.KSpeed limits); no reference section.
    explicit vekSurfaceProfileValidator(const vekRange& speedRange);
    vekSurfaceProfileValidator(const vekSurfaceProfileValidator&) = delete;
    vekSurfaceProfileValidator& operator=(const vekSurfaceProfileValidator&) = delete;

    // No error, or the first failed check. The statistics are not read (see above).
    virtual vekError Validate(const vekSurfaceProfileParams& section, const vekSurfaceProfileStats& statistics) const;
    virtual ~vekSurfaceProfileValidator();
    // +1 (on the surface) or -1 (off the surface).
    virtual bool IsValidTag(int tag) const;

    // Replaces the reference with a copy of the section.
    void SetReference(const vekSurfaceProfileParams& section);
    // SetReference under the name the tests use.
    void SetPreviousParams(const vekSurfaceProfileParams& section) { SetReference(section); }
    // Null until a reference was set.
    const vekSurfaceProfileParams* GetReference() const { return m_reference.get(); }
    bool HasReference() const { return m_reference != nullptr; }
    const vekRange& GetSpeedRange() const { return m_speedRange; }

protected:
    // Finite and longer than 1e-9, so that it can be normalised.
    static bool HasNormal(double i, double j, double k);
    // vekIPPUTILS_INVALID_VECTOR with "<what> has no normal (i,j,k)".
    static vekError NoNormal(const char* what, double i, double j, double k);
    // A number of a hint: two decimals, "." as decimal point; "nan" or "inf" when not finite.
    static void AppendHintNumber(vekString& hint, double value);

private:
    vekRange m_speedRange;
    std::unique_ptr<vekSurfaceProfileParams> m_reference;
};
