#pragma once
// Clocks of the system: a millisecond counter for stopwatches, the calendar time of the
// local zone with milliseconds, and sleeping.

#include <cstdint>

namespace platform {

// A calendar time of the local zone.
struct LocalTime
{
    int year = 1970;
    int month = 1;          // 1 to 12
    int day = 1;            // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 4;        // 0 Sunday to 6 Saturday
    int utcOffsetMinutes = 0;   // east of UTC positive, daylight saving included
    bool zoneKnown = false;     // false when the zone could not be determined
};

class Clock
{
public:
    // Milliseconds since an arbitrary start, as an unsigned 32-bit counter that wraps
    // after about 49.7 days.
    static uint32_t TickCount();
    // The same clock without the wrap.
    static uint64_t TickCount64();
    // Seconds since 1970-01-01 00:00 UTC.
    static int64_t Now();
    // Milliseconds since 1970-01-01 00:00 UTC, of the clock that Now and GetLocalTime read.
    static int64_t NowMilliseconds();
    // The current local time with milliseconds.
    static LocalTime GetLocalTime();
    // The local time of a moment in seconds since 1970 (milliseconds 0); the epoch when the
    // moment cannot be converted.
    static LocalTime ToLocalTime(int64_t seconds);
    // Suspends the calling thread; 0 or less only yields.
    static void Sleep(int milliseconds);
};

} // namespace platform
