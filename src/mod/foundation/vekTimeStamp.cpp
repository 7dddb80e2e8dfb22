/*
 * Turns clock readings into fixed-width, zero-padded local time texts. Each formatter first has
 * the platform clock split the time into local fields, then prints them into a text.
 * GetCompactDateTime only supplies the current time to FormatCompactDateTime.
 */
#include "vekTimeStamp.h"

#include "plClock.h"

#include <cstdio>
#include <cstdlib>

vekString GetTimeStamp(bool shortForm)
{
    const platform::LocalTime t = platform::Clock::GetLocalTime();
    char text[64];
    if (shortForm)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", t.hour, t.minute, t.second, t.millisecond);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%04d-%02d:%02d:%02d.%03d", t.day, t.month, t.year, t.hour,
                      t.minute, t.second, t.millisecond);
    return vekString(text);
}

vekString GetCompactDateTime(int32_t flags)
{
    return FormatCompactDateTime(GetTimeNow(), flags);
}

vekString FormatCompactDateTime(int64_t time, int32_t flags)
{
    const platform::LocalTime t = platform::Clock::ToLocalTime(time);
    char text[64];
    // n is the length so far, so each optional part is appended where the last one ended.
    int n = std::snprintf(text, sizeof text, "%04d%02d%02d", t.year, t.month, t.day);
    if (flags & 1)
        n += std::snprintf(text + n, sizeof text - n, "%02d%02d", t.hour, t.minute);
    // Independent of bit 0: with flags 2 alone, 5 March 2024 14:07:09 gives "2024030509", the
    // seconds directly after the date.
    if (flags & 2)
        std::snprintf(text + n, sizeof text - n, "%02d", t.second);
    return vekString(text);
}

vekString& FormatISO8601(int64_t time, vekString& text)
{
    const platform::LocalTime t = platform::Clock::ToLocalTime(time);
    char zone[16] = "Z";
    if (t.zoneKnown && t.utcOffsetMinutes != 0)
    {
        // The sign is printed separately, so hours and minutes are split from the absolute value:
        // -210 gives 3 and 30, printed "-03:30".
        const int offset = std::abs(t.utcOffsetMinutes);
        std::snprintf(zone, sizeof zone, "%c%02d:%02d", t.utcOffsetMinutes > 0 ? '+' : '-', offset / 60, offset % 60);
    }
    text.Format("%02d-%02d-%02dT%02d:%02d:%02d%s", t.year, t.month, t.day, t.hour, t.minute, t.second, zone);
    return text;
}

int64_t GetTimeNow()
{
    return platform::Clock::Now();
}
