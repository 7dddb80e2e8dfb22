/*
 * Holds one calibration record, whose flags in the mask and two 64-bit times together decide
 * whether it counts as calibrated. SetCalibrated starts a record, SetExpiry then derives the
 * expire time from the calibrate time, and the query methods test the flags against the clock.
 * Passing the expire time does not alter the mask by itself; CheckExpiry makes that change. Save
 * and Load go through two 32-bit shadow fields, because the member table lists those and not the
 * 64-bit times.
 */
#include "vekCalibration.h"

#include "vekCastError.h"
#include "vekClassInfo.h"
#include "vekMemberTableEntry.h"
#include "vekTimeStamp.h"

namespace
{
int32_t SavedForm(int64_t time)
{
    // Going through unsigned keeps the low 32 bits: 3000000000 becomes -1294967296 here, and
    // LoadedTime turns that back into 3000000000.
    return static_cast<int32_t>(static_cast<uint32_t>(time));
}

// The saved form of a time keeps only 32 bits; a time outside 1970 to 2106 cannot be
// read back from it.
void CheckSavedTime(int64_t time)
{
    VEK_CHECK_CAST_RANGE(time, 0, UINT32_MAX);
}

// The time a load leaves: unchanged when its saved form was not read or reads the same,
// else the saved form as an unsigned count of seconds.
int64_t LoadedTime(int32_t saved, int64_t time)
{
    // The comparison protects a time too large for 32 bits: 4294967301 has the saved form 5, so a
    // shadow field still holding 5 leaves the full time in place instead of cutting it to 5.
    if (saved == SavedForm(time))
        return time;
    return static_cast<int64_t>(static_cast<uint32_t>(saved));
}
} // namespace

const vekClassInfo vekCalibration::s_classInfo("vekCalibration", &vekCalibration::CreateDefault);

// ExpireTime is listed twice, as in the saved files other programs read.
const vekMemberTableEntry vekCalibration::s_memberTable[] = {
    vekMemberInt<&vekCalibration::m_mask>("Mask"),
    vekMemberInt<&vekCalibration::m_savedCalibrateTime>("CalibrateTime"),
    vekMemberInt<&vekCalibration::m_savedExpireTime>("ExpireTime"),
    vekMemberInt<&vekCalibration::m_savedExpireTime>("ExpireTime"),
    vekMemberString<&vekCalibration::m_fileName>("FileName"),
    vekMemberDouble<&vekCalibration::m_rmsError>("RMSError"),
    vekMemberDouble<&vekCalibration::m_minError>("MinError"),
    vekMemberDouble<&vekCalibration::m_maxError>("MaxError"),
    vekMemberEnd(),
};

vekClassBase* vekCalibration::CreateDefault()
{
    return new vekCalibration(0);
}

vekCalibration::vekCalibration(int32_t mask)
    : m_mask(mask)
{
}

vekCalibration::vekCalibration(const vekCalibration& other)
    : vekClassBase(other)
    , m_mask(other.m_mask)
    , m_calibrateTime(other.m_calibrateTime)
    , m_expireTime(other.m_expireTime)
{
}

vekCalibration& vekCalibration::operator=(const vekCalibration& other)
{
    m_mask = other.m_mask;
    m_calibrateTime = other.m_calibrateTime;
    m_expireTime = other.m_expireTime;
    m_rmsError = other.m_rmsError;
    m_minError = other.m_minError;
    m_maxError = other.m_maxError;
    return *this;
}

vekCalibration::~vekCalibration() = default;

const vekMemberTableEntry* vekCalibration::GetMemberTable() const
{
    return s_memberTable;
}

const vekClassInfo* vekCalibration::GetClassInfo() const
{
    return &s_classInfo;
}

void vekCalibration::Save(vekSessionSaver& saver) const
{
    // The check needs the full 64-bit times, since the narrowed forms always fit. A failed check
    // is only reported; the save still goes on.
    CheckSavedTime(m_calibrateTime);
    CheckSavedTime(m_expireTime);
    // Both shadow fields must be current before the base class saves, as the table points at them.
    // They are mutable so that this const method can fill them.
    m_savedCalibrateTime = SavedForm(m_calibrateTime);
    m_savedExpireTime = SavedForm(m_expireTime);
    vekClassBase::Save(saver);
}

void vekCalibration::Load(vekSessionLoader& loader)
{
    // Filling the shadow fields first means that a member the load does not touch still matches
    // its time, and LoadedTime then leaves that time alone.
    m_savedCalibrateTime = SavedForm(m_calibrateTime);
    m_savedExpireTime = SavedForm(m_expireTime);
    vekClassBase::Load(loader);
    m_calibrateTime = LoadedTime(m_savedCalibrateTime, m_calibrateTime);
    m_expireTime = LoadedTime(m_savedExpireTime, m_expireTime);
}

void vekCalibration::SetCalibrated(bool calibrated)
{
    // The whole mask is replaced, so EXPIRY_ENFORCED and FAILED are dropped too. Set an expiry and
    // its flag after this call, not before.
    m_mask = calibrated ? CALIBRATED : NOT_CALIBRATED;
    m_calibrateTime = calibrated ? GetTimeNow() : 0;
    m_expireTime = 0;
}

void vekCalibration::SetFlags(int32_t bits, int32_t mode)
{
    switch (mode)
    {
    case FLAGS_REPLACE:
        m_mask = bits;
        break;
    case FLAGS_ADD:
        // With mask 0x02, adding 0x08 gives 0x0A. Opposing flags such as CALIBRATED and
        // NOT_CALIBRATED do not clear each other here; the caller must do that.
        m_mask |= bits;
        break;
    case FLAGS_REMOVE:
        m_mask &= ~bits;
        break;
    default:
        break;
    }
}

bool vekCalibration::IsCalibrated() const
{
    return (m_mask & (CALIBRATED | AUTO_CALIBRATED)) != 0 && !IsExpired();
}

bool vekCalibration::IsExpired() const
{
    // Zero means no expiry and has to be ruled out first, because the clock is far past it.
    return m_expireTime != 0 && (m_mask & EXPIRY_ENFORCED) != 0 && HasPassed(m_expireTime);
}

void vekCalibration::CheckExpiry()
{
    if ((m_mask & (CALIBRATED | AUTO_CALIBRATED)) == 0 || !IsExpired())
        return;
    // A mask of 0x0A (calibrated, expiry enforced) ends as 0x14 (expired, not calibrated).
    m_mask &= ~(CALIBRATED | EXPIRY_ENFORCED);
    m_mask |= EXPIRED | NOT_CALIBRATED;
    m_expireTime = 0;
}

void vekCalibration::SetExpiry(int32_t days, int32_t hours, int32_t minutes, int32_t seconds)
{
    // Summed in 64 bits, so that long spans do not wrap into the past.
    const int64_t span = ((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60;
    // One day, 2 hours, 30 minutes and 15 seconds add 95400 + 15 = 95415 seconds. The calibrate
    // time must already be set; changing it later does not move the expiry.
    m_expireTime = m_calibrateTime + seconds + span;
}

vekCalibration& vekCalibration::SetRMSError(double error)
{
    m_rmsError = error;
    return *this;
}

vekCalibration& vekCalibration::SetMinError(double error)
{
    m_minError = error;
    return *this;
}

vekCalibration& vekCalibration::SetMaxError(double error)
{
    m_maxError = error;
    return *this;
}

vekString& vekCalibration::GetStateText(vekString& text) const
{
    // The order of the tests is the priority: mask 0x12 reads "Expired" although CALIBRATED is
    // set. Only the mask is consulted, so a passed expire time shows here only once CheckExpiry
    // has run.
    if (m_mask & FAILED)
        text = "Failed";
    else if (m_mask & NEVER_CALIBRATE)
        text = "Never Calibrate";
    else if (m_mask & EXPIRED)
        text = "Expired";
    else if (m_mask & BAD_FORM)
        text = (m_mask & CALIBRATED) ? "Bad Form Usable" : "Bad Form Not Usable";
    else if (m_mask & CALIBRATED)
        text = "Calibrated";
    else if (m_mask & AUTO_CALIBRATED)
        text = "Automatically Calibrated";
    else
        text = "Not Calibrated";
    return text;
}

bool vekCalibration::HasPassed(int64_t time)
{
    return GetTimeNow() > time;
}
