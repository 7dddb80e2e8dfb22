#pragma once
// The current time as text: log time stamps, compact dates for file names and ISO 8601.
// Times are seconds since 1970-01-01 00:00 UTC; texts show the local time.

#include "vekString.h"

#include <cstdint>

// The local time with milliseconds, "DD/MM/YYYY-hh:mm:ss.mmm"; with `shortForm` only
// "hh:mm:ss.mmm".
vekString GetTimeStamp(bool shortForm);
// FormatCompactDateTime of the current time.
vekString GetCompactDateTime(int32_t flags);
// The local date "YYYYMMDD", then "hhmm" when flag bit 0 is set, then "ss" when bit 1 is set.
vekString FormatCompactDateTime(int64_t time, int32_t flags);
// Sets `text` to "YYYY-MM-DDThh:mm:ss" of the local time followed by the zone's offset from
// UTC at that moment ("+hh:mm" east, "-hh:mm" west, "Z" for none or an unknown zone);
// answers `text`.
vekString& FormatISO8601(int64_t time, vekString& text);
// The current time.
int64_t GetTimeNow();
