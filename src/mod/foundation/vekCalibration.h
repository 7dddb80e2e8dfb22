#pragma once
// Calibration state of something that must be calibrated, a probe-head orientation above
// all: state flags, when it was calibrated, when that may expire, the file it belongs to
// and the quality of the fit. Times are seconds since 1970-01-01 00:00 UTC; 0 means never
// calibrated, or no expiry.
//
// Persistent as "vekCalibration" with the members Mask, CalibrateTime, ExpireTime (written
// twice), FileName, RMSError, MinError and MaxError. The two times are saved as 32-bit
// integers: a load reads them back as unsigned counts, so every time from 1970 up to
// 2106-02-07 06:28:15 UTC comes back unchanged. A time outside that span keeps only its
// low 32 bits in the saved form; saving it reports a range error (vekCastError).

#include "vekClassBase.h"
#include "vekString.h"

#include <cstdint>

class vekCalibration : public vekClassBase
{
public:
    // Flags of the mask; several may be set at once.
    static constexpr int32_t NEVER_CALIBRATE = 0x01;
    static constexpr int32_t CALIBRATED = 0x02;
    static constexpr int32_t NOT_CALIBRATED = 0x04;
    static constexpr int32_t EXPIRY_ENFORCED = 0x08; // a passed expire time counts
    static constexpr int32_t EXPIRED = 0x10;
    static constexpr int32_t FAILED = 0x20;
    static constexpr int32_t AUTO_CALIBRATED = 0x40;
    static constexpr int32_t BAD_FORM = 0x80; // usable when CALIBRATED is also set

    // Modes of SetFlags.
    static constexpr int32_t FLAGS_REPLACE = 0;
    static constexpr int32_t FLAGS_ADD = 1;
    static constexpr int32_t FLAGS_REMOVE = 2;

    // Both times 0, no file name, errors 0.
    explicit vekCalibration(int32_t mask = 0);
    // Copies the mask and both times; the file name stays empty and the errors 0.
    vekCalibration(const vekCalibration& other);
    // Copies the mask, both times and the three errors; the file name is kept.
    vekCalibration& operator=(const vekCalibration& other);
    ~vekCalibration() override;

    // Writes the members after checking that both times fit their 32-bit saved form.
    void Save(vekSessionSaver& saver) const override;
    // Reads the members; a time read from its saved form is taken as an unsigned count.
    void Load(vekSessionLoader& loader) override;
    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // true: the mask becomes exactly CALIBRATED, calibrated now; false: exactly
    // NOT_CALIBRATED, calibrate time 0. Both clear the expire time.
    void SetCalibrated(bool calibrated);
    // Mode 0 replaces the mask, 1 adds the bits, 2 removes them; other modes change nothing.
    void SetFlags(int32_t bits, int32_t mode);
    int32_t GetFlags() const { return m_mask; }
    bool IsNeverCalibrate() const { return (m_mask & NEVER_CALIBRATE) != 0; }
    // Calibrated (by hand or automatically) and not past an enforced expiry. Changes nothing.
    bool IsCalibrated() const;
    // An expire time is set, has passed and expiry is enforced; the calibrated flags play no part.
    bool IsExpired() const;
    // A calibrated record that IsExpired becomes expired and not calibrated (the automatic
    // flag stays) and loses its expire time; anything else stays as it is.
    void CheckExpiry();
    // Expire time = calibrate time + the span given.
    void SetExpiry(int32_t days, int32_t hours, int32_t minutes, int32_t seconds);

    int64_t GetCalibrateTime() const { return m_calibrateTime; }
    void SetCalibrateTime(int64_t time) { m_calibrateTime = time; }
    int64_t GetExpireTime() const { return m_expireTime; }

    vekString& GetFileName() { return m_fileName; }
    const vekString& GetFileName() const { return m_fileName; }
    void SetFileName(const char* fileName) { m_fileName = fileName; }

    double GetRMSError() const { return m_rmsError; }
    vekCalibration& SetRMSError(double error);
    double GetMinError() const { return m_minError; }
    vekCalibration& SetMinError(double error);
    double GetMaxError() const { return m_maxError; }
    vekCalibration& SetMaxError(double error);

    // Fills text with the state shown to the user ("Failed", "Never Calibrate", "Expired",
    // "Bad Form Usable", "Bad Form Not Usable", "Calibrated", "Automatically Calibrated" or
    // "Not Calibrated", the first that applies) and answers it.
    vekString& GetStateText(vekString& text) const;

private:
    int32_t m_mask;
    int64_t m_calibrateTime = 0;
    int64_t m_expireTime = 0;
    vekString m_fileName;
    double m_rmsError = 0.0;
    double m_minError = 0.0;
    double m_maxError = 0.0;
    // The 32-bit saved forms of the two times, filled only while a save or load runs.
    mutable int32_t m_savedCalibrateTime = 0;
    mutable int32_t m_savedExpireTime = 0;

    static const vekMemberTableEntry s_memberTable[];

    // A time has passed when the current time is strictly later.
    static bool HasPassed(int64_t time);
};
